#pragma once
// TQVDualLabeledEdit: a line edit with two labels bound to it, usually a
// caption before it (SubLabelA) and a unit after it (SubLabelB). The labels
// live beside the edit in its parent and follow it: they move with it, are
// shown, hidden, enabled and disabled with it, and go when it goes. In a
// layout only the edit is managed; leave room for the labels beside it.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

class TQVCustomDualLabeledEdit;

enum TLabelPosition { lpAbove, lpBelow, lpLeft, lpRight };

class TQVBoundLabel : public QLabel {
public:
    explicit TQVBoundLabel(TQVCustomDualLabeledEdit *owner);

    TQVCustomDualLabeledEdit *Owner() const { return FOwner; }
    // Sets the text and keeps the label at its place beside the edit.
    QString Caption() const { return text(); }
    void SetCaption(const QString &v);

protected:
    void changeEvent(QEvent *event) override;

private:
    TQVCustomDualLabeledEdit *FOwner;
};

class TQVCustomDualLabeledEdit : public QLineEdit {
public:
    explicit TQVCustomDualLabeledEdit(QWidget *parent = nullptr);
    ~TQVCustomDualLabeledEdit() override;

    // Null once a label was deleted on its own.
    TQVBoundLabel *SubLabelA() const { return FSubLabelA; }
    TQVBoundLabel *SubLabelB() const { return FSubLabelB; }
    TLabelPosition SubLabelAPosition() const { return FSubLabelAPosition; }
    void SetSubLabelAPosition(TLabelPosition v);
    int SubLabelASpacing() const { return FSubLabelASpacing; }   // pixels
    void SetSubLabelASpacing(int v);
    TLabelPosition SubLabelBPosition() const { return FSubLabelBPosition; }
    void SetSubLabelBPosition(TLabelPosition v);
    int SubLabelBSpacing() const { return FSubLabelBSpacing; }
    void SetSubLabelBSpacing(int v);

    // The object name; a label whose caption is still the old name follows it.
    void SetName(const QString &name);

    virtual void PositionSubLabelA();
    virtual void PositionSubLabelB();
    virtual void CreateSubLabels();

protected:
    bool event(QEvent *event) override;
    void Position(TQVBoundLabel *label, TLabelPosition position, int spacing);
    // The edit's own show state: shown unless hidden on purpose or left
    // unshown beside shown siblings.
    bool ShownToParent() const;
    void FollowVisibility();
    void FollowEnabled();

private:
    QPointer<TQVBoundLabel> FSubLabelA;
    QPointer<TQVBoundLabel> FSubLabelB;
    TLabelPosition FSubLabelAPosition = lpLeft;
    int FSubLabelASpacing = 8;
    TLabelPosition FSubLabelBPosition = lpRight;
    int FSubLabelBSpacing = 8;
};

class TQVDualLabeledEdit : public TQVCustomDualLabeledEdit {
public:
    using TQVCustomDualLabeledEdit::TQVCustomDualLabeledEdit;
};
