#pragma once
#include <QWidget>

namespace sheet_parts {
class NoteField;
}

// The sheet that reports someone else's post: a reason (spam first) and optional notes of at
// most 500 characters, counted under the field. It closes with {"reason", "notes"} on Report,
// with nothing on Cancel.
class DiscussionReportSheet : public QWidget {
    Q_OBJECT
public:
    // `title`: the sheet's heading (a thread card reports "this doubt").
    explicit DiscussionReportSheet(QString title = QStringLiteral("Report this post"), QWidget* parent = nullptr);

    QString reason() const { return reason_; }
    static QList<QPair<QString, QString>> reasons();
    static constexpr int kMaxNotes = 500;
    // "12/500": the notes' length against their limit.
    static QString counterText(int length);

private:
    void drawReasons();

    QString reason_ = QStringLiteral("spam");
    QWidget* reasonBox_ = nullptr;
    sheet_parts::NoteField* notes_ = nullptr;
};
