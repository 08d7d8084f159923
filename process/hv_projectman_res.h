/*
 * Declares the process manager's user-visible texts as compile-time TResString constants, each
 * pairing a lookup key with a default Simplified Chinese text. Keys starting with tfhvprojectman
 * follow the window's control names, and keys starting with hv_projectman are prompts and
 * messages. The fmt_ entries carry %d or %s placeholders that the caller must fill.
 */
#pragma once
// User-visible texts of the process manager.
#include "platform/qv_resstr.h"

namespace hv_projectman_res {

using qv::TResString;

inline constexpr TResString caption{"tfhvprojectman.caption", "工艺管理"};
inline constexpr TResString label1{"tfhvprojectman.label1.caption", "工艺列表"};
// The key addresses column 0 of the process list's columns, the only column named here.
inline constexpr TResString colheader_projectname{"tfhvprojectman.lvprojectlist.columns[0].caption", "工艺名称"};
// The letter after & in each action caption is its keyboard mnemonic, and a trailing ellipsis
// marks an action that asks for more input.
inline constexpr TResString acnewtech{"tfhvprojectman.acnewtech.caption", "新建(&N)..."};
inline constexpr TResString acedittech{"tfhvprojectman.acedittech.caption", "修改(&E)..."};
inline constexpr TResString acrenametech{"tfhvprojectman.acrenametech.caption", "重命名(&R)"};
inline constexpr TResString acduptech{"tfhvprojectman.acduptech.caption", "复制(&D)"};
inline constexpr TResString acremovetech{"tfhvprojectman.acremovetech.caption", "删除(&R)"};
inline constexpr TResString acclose{"tfhvprojectman.acclose.caption", "关闭(&C)"};

inline constexpr TResString hint_newtechname{"hv_projectman.hint_newtechname", "请输入新工艺的名称"};
inline constexpr TResString hint_newtechtitle{"hv_projectman.hint_newtechtitle", "新工艺"};
inline constexpr TResString hint_musthavename{"hv_projectman.hint_musthavename", "必须给工艺指定一个名称。"};
inline constexpr TResString hint_technameexista{"hv_projectman.hint_technameexista",
                                                "已经存在同名工艺，请重新输入新工艺的名称。"};
// The %d receives the byte limit for the name; the text counts bytes, not characters, with one
// Chinese character taken as 3 bytes.
inline constexpr TResString fmt_technametoolong{
    "hv_projectman.fmt_technametoolong",
    "工艺名称太长：文件名中的工艺名称最多只能有 %d 个字节（一个汉字占 3 个字节），请输入较短的名称。"};
inline constexpr TResString hint_duptechfailed{"hv_projectman.hint_duptechfailed", "复制工艺失败。"};
// The text ends in a colon because the names of the files that could not be deleted are listed
// after it.
inline constexpr TResString hint_deltechfilefailed{"hv_projectman.hint_deltechfilefailed",
                                                   "删除文件失败，请手工删除以下文件："};
// The %s receives the name of the process to be deleted.
inline constexpr TResString fmt_deltech{"hv_projectman.fmt_deltech", "确定要删除工艺 [%s] 吗？此操作将不能恢复。"};
inline constexpr TResString hint_deltechsucceed{"hv_projectman.hint_deltechsucceed", "工艺已删除。"};
inline constexpr TResString hint_technewname{"hv_projectman.hint_technewname", "请输入新的工艺名称"};
inline constexpr TResString hint_renametechfailed{"hv_projectman.hint_renametechfailed", "重命名工艺失败。"};

} // namespace hv_projectman_res
