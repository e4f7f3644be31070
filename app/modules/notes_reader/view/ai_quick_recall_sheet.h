#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>

class KitText;
namespace sheet_parts { class CtaButton; class NoteField; }

// "Quick recall": after a planner visit, a one-line free recall of what was just read with a
// confidence of 1 to 5 stars (3 at start). "Save" sends the trimmed answer before the sheet
// closes; when the server does not take it the sheet stays open with the text and says it was
// not saved, so a recall is never lost without notice. "Skip", Escape or the backdrop close it
// with nothing sent.
class AiQuickRecallSheet : public QWidget {
    Q_OBJECT
public:
    using Send = std::function<QCoro::Task<bool>(QString response, qint64 selfRating)>;
    explicit AiQuickRecallSheet(Send send, QWidget* parent = nullptr);

    int confidence() const { return confidence_; }
    void setConfidence(int stars);
    sheet_parts::NoteField* field() const { return field_; }
    QList<QWidget*> stars() const { return stars_; }
    sheet_parts::CtaButton* saveButton() const { return save_; }
    sheet_parts::CtaButton* skipButton() const { return skip_; }
    bool sending() const { return sending_; }
    // The "not saved" line (empty while none).
    QString failureText() const;
    void save();
    void skip();

private:
    QCoro::Task<void> send(QString text, qint64 rating);

    Send send_;
    int confidence_ = 3;
    bool sending_ = false;
    sheet_parts::NoteField* field_ = nullptr;
    QList<QWidget*> stars_;
    sheet_parts::CtaButton* save_ = nullptr;
    sheet_parts::CtaButton* skip_ = nullptr;
    KitText* failure_ = nullptr;
};
