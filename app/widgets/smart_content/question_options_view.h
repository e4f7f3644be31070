#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/widgets/smart_content/content_env.h"

class QTextDocument;
class SmartQuestionContent;

// A question's options in one view: "A." and the option's text per row, the chosen row on the
// accent-soft fill with an accent border. The rows are painted by the view itself, so a question
// costs one widget for all its options instead of one per option; an option whose text needs
// views of its own (a table, a picture, marker syntax) keeps a content view placed in its row.
//
// Each row behaves as a control: Tab and Backtab (and the up and down arrows) move the keyboard
// focus from row to row before leaving the view, Space or Enter chooses the focused row, a click
// chooses the row under the pointer. Assistive tools see every row as a radio button of its own,
// named "Option A: <text>" (", chosen" when chosen), with its place on screen and a press action.
class APP_EXPORT QuestionOptionsView : public QWidget {
    Q_OBJECT
public:
    QuestionOptionsView(QStringList options, double fontSize, ContentEnv env, QWidget* parent = nullptr);
    ~QuestionOptionsView() override;

    // Shows other options in the same view (the next question); the choice and focus reset.
    void setOptions(const QStringList& options);
    int count() const { return int(rows_.size()); }
    // The chosen row, or -1.
    int chosen() const { return chosen_; }
    void setChosen(int index);
    // The row with the keyboard focus (while the view has it), or -1.
    int focusedRow() const { return hasFocus() ? focused_ : -1; }
    // Where row `index` lies in the view.
    QRect rowRect(int index) const;
    // The row at `point`, or -1.
    int rowAt(const QPoint& point) const;
    // What row `index` is called ("Option B: Aortic stenosis, chosen").
    QString rowName(int index) const;
    // The words of row `index`.
    QString rowText(int index) const;
    // Whether row `index` is painted by the view (else a content view sits in it).
    bool isPainted(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // A row was clicked or pressed (the view does not choose it by itself).
    void optionActivated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

private:
    struct Row {
        QString raw;
        std::unique_ptr<QTextDocument> document;  // painted rows
        SmartQuestionContent* view = nullptr;     // rows with views of their own
        int height = 0;                           // at laidOutWidth_
        int top = 0;
    };
    void rebuild();
    void layoutRows(int width) const;
    int textWidth(int width) const;
    int letterWidth() const;
    void placeViews();
    void moveFocus(int row);
    void notifyFocus() const;
    void notifyState(int row) const;

    std::vector<Row> rows_;
    double fontSize_;
    ContentEnv env_;
    int chosen_ = -1;
    int focused_ = 0;
    int hovered_ = -1;
    int pressed_ = -1;
    bool restylePending_ = false;
    bool keyboardFocus_ = false;  // the focus came by keys: its ring is drawn
    int letterWidth_ = 0;
    int letterHeight_ = 0;
    static constexpr int kHintWidth = 640;
    mutable int laidOutWidth_ = -1;
    mutable int laidOutHeight_ = 0;
};
