#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>

class QVBoxLayout;

#include "app/helpers/app_tokens.h"
#include "app/models/query_report.h"
#include "app/widgets/tappable.h"

// The controls of the query sheets and the pieces of the faculty chat link.
namespace query_controls {

// The two ways a query view is shown: a card in a centred dialog, or a panel along the bottom.
enum class FormKind { window, sheet };

// A report about one question: the flags ticked and the text written.
using QueryReport = ::QueryReport;

// The wording of the chooser and the two forms where features differ; a feature with its own
// wording (the mock queries) passes its texts in the actions, the others keep these.
struct APP_EXPORT QueryTexts {
    // The chooser's row to the ask-faculty form and the report form's link to it.
    QString askFacultyEntry = QStringLiteral("Ask Faculty");
    QString askSubtitle = QStringLiteral("Send your doubt about this question to a faculty member");
    QString doubtHint = QStringLiteral("Type your doubt here...");
    QString sendLabel = QStringLiteral("Send to Faculty");
    QString reportSubtitle = QStringLiteral("Flag the concerns you want us to look at");
    QString reportLabel = QStringLiteral("Submit Report");
    // The mock report's confirmation before a report: "No" is the filled button, "Yes" is
    // outlined, and there is no line under the question.
    bool confirmLeadsWithNo = false;
    // The mock forms' links to each other open the other form in a centred dialog, also from a
    // form shown along the bottom; the others keep the kind they were opened with.
    bool crossLinksOpenDialog = false;
    // The mock's subtitles under each title are in the muted tone; the others keep ink-2.
    bool mutedSubtitles = false;
    // The mock's dialogs hold the form alone: the form draws its own panel in the scaffold colour
    // (corners of radius 20, nothing around it) and keeps 100 free on either side of the window.
    bool scaffoldDialog = false;
    // The most lines the doubt and query fields grow to before they scroll (0: the form's own,
    // 10 in a dialog and 8 along the bottom).
    int fieldMaxLines = 0;
};

// What the report and ask-faculty forms (and the chooser that opens them) ask of the screen
// that opens them. A missing action counts as offline: nothing is sent.
struct APP_EXPORT QueryActions {
    // Whether requests may be sent now.
    std::function<bool()> isOnline;
    // Saves a report; a failure throws, so the form can say that nothing was saved.
    std::function<QCoro::Task<void>(QueryReport report)> createQuery;
    // The faculty chat number ("" when unknown).
    std::function<QCoro::Task<QString>()> facultyPhone;
    // The signed-in student's full name ("" when unknown).
    std::function<QCoro::Task<QString>(QWidget* context)> userFullname;
    // The wording; it travels with the actions from the chooser to the forms and between them.
    QueryTexts texts;
};

// One issue flag: a small check box (accent when ticked) and its label in the caption style;
// a click anywhere on the row, Space or Enter flips it. It is a checkable button: `setChecked`,
// `toggle` and `toggled` are the button's own.
class APP_EXPORT FlagCheck : public Tappable {
    Q_OBJECT
public:
    FlagCheck(QString label, QWidget* parent = nullptr);
    QString label() const { return label_; }
    bool checked() const { return isChecked(); }
    QSize sizeHint() const override;

protected:
    // A press has flipped the box already (the button is checkable).
    void tap() override {}
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
};

// An outlined row on surface2: the icon in accent on an accent-soft square, the label and a
// chevron; the whole row is clickable (Enter and Space too).
class APP_EXPORT OutlinedActionRow : public Tappable {
    Q_OBJECT
public:
    OutlinedActionRow(QString icon, QString label, std::function<void()> onTap, QWidget* parent = nullptr);
    QString label() const { return label_; }
    // Runs the row's action (as a press does).
    void tap() override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString icon_;
    QString label_;
    std::function<void()> onTap_;
};

// The style of the line under a form's title, in the tone `texts` asks for.
APP_EXPORT std::function<TextStyle(const QObject*)> subtitleStyle(const QueryTexts& texts);

// The frame of a query form: along the bottom, the grab handle that stays put; under it one
// column that scrolls when the window leaves the form less height than it needs (a small
// window, a large text scale). Returns the column the form's parts go into.
APP_EXPORT QVBoxLayout* scrollingFormColumn(QWidget* form, FormKind kind);
// The doubt and query fields' lines: the form's own unless the texts cap them lower.
APP_EXPORT int fieldMinLines(FormKind kind, const QueryTexts& texts);
APP_EXPORT int fieldMaxLines(FormKind kind, const QueryTexts& texts);

// Makes `form` (shown in a dialog) draw its own panel as `scaffoldDialog` describes: the host
// adds no card, padding or shadow, and the form pads its column itself.
APP_EXPORT void frameAsScaffoldDialog(QWidget* form);

// The options as the screens that letter them write them: four lines "a) " to "d) ", each with
// its option's title ("" when there is no such option); options after the fourth are left out.
APP_EXPORT QString letteredOptions(const QStringList& titles);

// "Question:" + question + "\n" + options + "\n\n" + doubt + "\n\n" + "Query by:" + name.
APP_EXPORT QString facultyMessage(const QString& questionText, const QString& optionsText, const QString& doubt,
                       const QString& fullname);
// The click-to-chat link: "https://wa.me/91<number>?text=<message>", the message form-encoded.
APP_EXPORT QUrl facultyChatUrl(const QString& number, const QString& message);

}  // namespace query_controls
