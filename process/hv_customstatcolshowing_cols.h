#pragma once
// The statistic-column chooser's table, free of windows: one row per
// channel definition, the two fixed columns "通道" and "名称", then one check
// column ("1" / "0") per statistic of the kind.
#include <QString>
#include <QStringList>
#include <QVector>

#include "frame/hv_common_project.h"
#include "platform/qv_resstr.h"

namespace hv_customstatcolshowing_res {
inline constexpr qv::TResString caption{"hv_customstatcolshowing.caption", "自定义统计值显示"};
inline constexpr qv::TResString prompt{"hv_customstatcolshowing.prompt", "请选择需要显示在报表中的统计值"};
inline constexpr qv::TResString coltitle_channel{"hv_customstatcolshowing.coltitle_channel", "通道"};
inline constexpr qv::TResString coltitle_name{"hv_customstatcolshowing.coltitle_name", "名称"};
inline constexpr qv::TResString coltitle_show{"hv_customstatcolshowing.coltitle_show", "显示"};
inline constexpr qv::TResString action_ok{"hv_customstatcolshowing.action_ok", "确定(&O)"};
inline constexpr qv::TResString action_cancel{"hv_customstatcolshowing.action_cancel", "取消(&C)"};
inline constexpr qv::TResString action_selectall{"hv_customstatcolshowing.action_selectall", "全选(&A)"};
inline constexpr qv::TResString action_selectnone{"hv_customstatcolshowing.action_selectnone", "全不选(&N)"};
} // namespace hv_customstatcolshowing_res

namespace pe {

inline constexpr int kStatColFixedCols = 2;

struct TStatColTable {
    QStringList titles;          // every column, fixed ones first
    QVector<QStringList> rows;   // one per channel definition

    int CheckColCount() const { return titles.size() - kStatColFixedCols; }
};

TStatColTable BuildROStatCols(const QVector<TROChannelDef> &channels);
TStatColTable BuildWSStatCols(const QVector<TWSChannelDef> &channels, bool doubleWave);
TStatColTable BuildLMStatCols(const QVector<TLMChannelDef> &channels);

// The marks back into the definitions, row i into definition i; a wave
// table without the sub-wave columns sets the three sub-wave flags.
void ApplyROStatCols(const TStatColTable &table, QVector<TROChannelDef> &channels);
void ApplyWSStatCols(const TStatColTable &table, bool doubleWave, QVector<TWSChannelDef> &channels);
void ApplyLMStatCols(const TStatColTable &table, QVector<TLMChannelDef> &channels);

// Every check cell of the column inverted ("1" to "0", anything else to
// "1"); a fixed column changes nothing.
void InvertStatColumn(TStatColTable &table, int col);
void SetAllStatCells(TStatColTable &table, bool checked);

} // namespace pe
