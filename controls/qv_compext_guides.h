/*
 * Declares the guide-line model. A base line carries lock, full-length, tag and line-style
 * settings, and the horizontal and vertical kinds add public position fields. A collection owns
 * both lists of lines, and a memo holds caption text, font and layout. Setters go through Update,
 * while each line and the memo's font pass their changes upward to the collection or memo through
 * the base-class hooks. The position fields and Selected are plain members, so writing them
 * bypasses notification.
 */
#pragma once
// Chart model: horizontal and vertical guide lines and the caption memo.
#include "controls/qv_compext_styles.h"

#include <QStringList>

#include <memory>
#include <vector>

class TQVSCGuideLines;

class TQVSCGuideLine : public TQVPersistent {
public:
    // Kind is 1 or 2 as passed by the two subclasses. The owner is stored, not owned.
    TQVSCGuideLine(int kind, TQVSCGuideLines *owner);

    int Kind() const { return FKind; }   // 1 horizontal, 2 vertical
    TQVSCGuideLines *Owner() const { return FOwner; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool v) { Update(FLocked, v); }
    bool FullLength() const { return FFullLength; }
    void SetFullLength(bool v) { Update(FFullLength, v); }
    int Tag() const { return FTag; }
    void SetTag(int v) { Update(FTag, v); }
    TQVLineStyle &LineStyle() { return FLineStyle; }
    const TQVLineStyle &LineStyle() const { return FLineStyle; }

    bool Selected = false;   // set while the mouse drags it

private:
    int FKind;
    // The creating collection passes itself and holds the line in a unique_ptr, so the owner
    // outlives the line.
    TQVSCGuideLines *FOwner;
    // New lines start locked, and the pick functions skip locked lines until they are unlocked.
    bool FLocked = true;
    bool FFullLength = false;
    int FTag = 0;
    TQVLineStyle FLineStyle;
};

class TQVSCHorGuideLine : public TQVSCGuideLine {
public:
    explicit TQVSCHorGuideLine(TQVSCGuideLines *owner) : TQVSCGuideLine(1, owner) {}
    // When the line is not full length, StartIndex through EndIndex, inclusive, is the point range
    // in which it can be picked.
    int StartIndex = 0;
    double Value = 0;
    int EndIndex = 0;
};

class TQVSCVerGuideLine : public TQVSCGuideLine {
public:
    explicit TQVSCVerGuideLine(TQVSCGuideLines *owner) : TQVSCGuideLine(2, owner) {}
    // When the line is not full length, ValueFrom through ValueTo, inclusive, bounds where it is
    // picked. With ValueFrom above ValueTo, no value matches.
    float ValueFrom = 0;
    int PointIndex = 0;
    float ValueTo = 0;
};

class TQVSCGuideLines : public TQVPersistent {
public:
    TQVSCGuideLines();
    ~TQVSCGuideLines() override;
    // Copies the settings and the lines.
    void Assign(const TQVSCGuideLines &src);

    int HorGuideLineCount() const { return static_cast<int>(FHor.size()); }
    int VerGuideLineCount() const { return static_cast<int>(FVer.size()); }
    TQVSCHorGuideLine *HorGuideLines(int i) const;
    TQVSCVerGuideLine *VerGuideLines(int i) const;
    TQVSCHorGuideLine *AddHorGuideLine(float value);
    TQVSCVerGuideLine *AddVerGuideLine(int pointIndex);
    void DeleteHorGuideLine(int i);
    void DeleteVerGuideLine(int i);
    void Clear();
    // Ascending by point index; equal indices keep their order. Notifies nothing.
    void SortVerGuideLines();

    bool ShowHorGuideLineMark = true;
    bool ShowVerGuideLineMark = true;
    TQVFont &HorGuideLineMarkFont() { return FHorFont; }
    const TQVFont &HorGuideLineMarkFont() const { return FHorFont; }
    TQVFont &VerGuideLineMarkFont() { return FVerFont; }
    const TQVFont &VerGuideLineMarkFont() const { return FVerFont; }

private:
    TQVFont FHorFont;
    TQVFont FVerFont;
    // unique_ptr keeps each line at a fixed address. The line's forwarder, and any pointer
    // returned by Add or by HorGuideLines, stay valid until that line is deleted or the collection
    // is destroyed.
    std::vector<std::unique_ptr<TQVSCHorGuideLine>> FHor;
    std::vector<std::unique_ptr<TQVSCVerGuideLine>> FVer;
};

enum TQVMemoHorAlignment { tmhaLeft, tmhaCenter, tmhaRight };
enum TQVMemoVerAlignment { tmvaTop, tmvaCenter, tmvaBottom };

class TQVStaticCurveMemo : public TQVPersistent {
public:
    TQVStaticCurveMemo();
    void Assign(const TQVStaticCurveMemo &src);

    float BorderSpacing() const { return FBorderSpacing; }   // millimetres
    void SetBorderSpacing(float v) { Update(FBorderSpacing, v); }
    TQVMemoHorAlignment HorAlignment() const { return FHorAlignment; }
    void SetHorAlignment(TQVMemoHorAlignment v) { Update(FHorAlignment, v); }
    TQVMemoVerAlignment VerAlignment() const { return FVerAlignment; }
    void SetVerAlignment(TQVMemoVerAlignment v) { Update(FVerAlignment, v); }
    float RowSpacing() const { return FRowSpacing; }   // multiple of the text height
    void SetRowSpacing(float v) { Update(FRowSpacing, v); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { Update(FVisible, v); }
    // Editing the list in place notifies nothing; SetLines does.
    QStringList &Lines() { return FLines; }
    const QStringList &Lines() const { return FLines; }
    void SetLines(const QStringList &v);
    TQVFont &Font() { return FFont; }
    const TQVFont &Font() const { return FFont; }

private:
    float FBorderSpacing = 0;
    // The constructor installs this font's hook so that font edits reach the memo's OnChange.
    TQVFont FFont{QStringLiteral("宋体"), 9, 0, 0};
    TQVMemoHorAlignment FHorAlignment = tmhaRight;
    QStringList FLines;
    float FRowSpacing = 1.1f;
    TQVMemoVerAlignment FVerAlignment = tmvaTop;
    bool FVisible = true;
};
