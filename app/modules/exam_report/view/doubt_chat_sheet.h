#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/api_service/exam_analytics_api.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

class DoubtChatSession;
class KitText;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
class NoteField;
}  // namespace sheet_parts

// "Ask a follow-up": the student's chat with the tutor about one question. The thread loads when
// the sheet opens; a sent message shows at once and the tutor's reply replaces the whole thread.
// Answers may cite related MCQs, notes and videos as chips. The sheet is 75 % of the window high;
// replies that arrive after it closed are dropped.
class DoubtChatSheet : public QWidget {
    Q_OBJECT
public:
    // `userExamId` absent: the chat is not tied to an attempt.
    DoubtChatSheet(QString questionId, std::optional<QString> userExamId, ExamAnalyticsApi api = ExamAnalyticsApi(),
                   QWidget* parent = nullptr);

    DoubtChatSession* session() const { return session_; }
    sheet_parts::NoteField* composer() const { return composer_; }
    sheet_parts::CtaButton* sendButton() const { return send_; }
    // Sends what the composer holds (the button, Ctrl+Enter).
    void sendComposer();

    // What a citation chip says when tapped: "Open <type>: <title>", a title over 40 characters
    // cut to 40 and "…".
    static QString citationMessage(const QString& type, const QString& title);
    // A citation's icon and colour by its type ("mcq", "notes", "video", anything else a link).
    struct CitationLook {
        QString icon;
        ColorRole color;
    };
    static CitationLook citationLook(const QString& type);

    // Opens the sheet over `context`; completes when it closes.
    static QCoro::Task<void> open(QWidget* context, QString questionId, std::optional<QString> userExamId,
                                  ExamAnalyticsApi api = ExamAnalyticsApi());

private:
    void refresh();
    QWidget* bubble(const DoubtChatMessage& message, QWidget* parent);
    void scrollToEnd();

    DoubtChatSession* session_;
    QStackedLayout* body_;
    QWidget* spinnerPage_;
    QWidget* hintPage_;
    QScrollArea* list_;
    QVBoxLayout* listColumn_ = nullptr;
    QWidget* errorStrip_;
    KitText* errorText_;
    sheet_parts::NoteField* composer_;
    sheet_parts::CtaButton* send_;
};
