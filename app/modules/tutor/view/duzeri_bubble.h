#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/models/duzeri_models.h"
#include "app/modules/tutor/store/duzeri_reply_parts.h"
#include "app/widgets/smart_content/content_theme.h"

class CustomButton;
class DuzeriMermaidView;
class KitText;
class QVBoxLayout;
class QHBoxLayout;
class QTimer;
class SmartContent;

// A fenced block of a reply: its language (or "code") with a Copy chip over the source.
class DuzeriCodeCard : public QWidget {
    Q_OBJECT
public:
    DuzeriCodeCard(QString language, QString source, QWidget* parent = nullptr);
    void copy();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setCopied(bool copied);
    QString source_;
    CustomButton* copy_ = nullptr;
    bool copied_ = false;
};

// One message of a tutor chat: the student's as selectable text in a tinted bubble on the right
// (at most 78 % of the window wide); the tutor's under a header with its name and the model's
// tier, as Markdown, with its images, the message's own actions (copy, save as snippet,
// flashcards, regenerate; a failed or empty reply only a retry), the action chips and the
// follow-up questions under it. `setMessage` refreshes it in place as the streamed text grows.
class DuzeriBubble : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> saveSnippet;      // empty: not offered
        std::function<void()> makeFlashcards;   // empty: not offered
        std::function<void()> regenerate;       // empty: not offered
        std::function<void(QString)> followUp;   // empty: a follow-up tap does nothing
    };

    // What a finished reply without any text says in its place.
    static constexpr const char* kEmptyReplyText = "No reply came back. Try again.";

    // The shortest pause between two draws of a streaming reply.
    static constexpr int kStreamRedrawMs = 100;

    DuzeriBubble(DuzeriMessage message, bool streaming, Actions actions, QWidget* parent = nullptr);
    void setMessage(const DuzeriMessage& message, bool streaming, Actions actions);
    const DuzeriMessage& message() const { return message_; }

    // The reply's Markdown with every image that is not http(s) left out.
    static QString safeMarkdown(const QString& content);
    // The view of a table in a reply (null for no rows or an empty header).
    static QWidget* replyTable(const QList<QStringList>& rows, QWidget* owner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void fitToWindow();
    void addReplyHeader();
    // `kept` are the diagrams of the last draw, reused in their order.
    void addSegment(const DuzeriReplySegment& part, const QList<QPointer<DuzeriMermaidView>>& kept);
    void addMarkdown(const QString& text);
    ContentTheme::ProseLook replyProse() const;
    void addIconActions();
    void addRetry();
    void addChips();
    void addFollowUps();
    bool isUser() const { return message_.role == QLatin1String("user"); }
    bool isEmptyReply() const;
    int redrawIntervalMs() const;

    DuzeriMessage message_;
    bool streaming_ = false;
    // While the text streams it is drawn again at most once per kStreamRedrawMs, or four times
    // as long as the last draw took: each draw lays out the whole reply, and a server sending
    // thousands of pieces a second would otherwise keep the window drawing the same growing text
    // without end, reading nothing else meanwhile.
    QTimer* redraw_ = nullptr;
    QElapsedTimer drawClock_;
    bool measuringDraw_ = false;
    qint64 lastDrawMs_ = 0;
    Actions actions_;
    QVBoxLayout* column_ = nullptr;
    QVBoxLayout* reply_ = nullptr;  // the reply's column under its header
    QList<QPointer<DuzeriMermaidView>> diagrams_;  // the reply's diagrams, in their order
    QPointer<QWidget> watchedWindow_;
    QWidget* body_ = nullptr;
    QString shownText_;
};
