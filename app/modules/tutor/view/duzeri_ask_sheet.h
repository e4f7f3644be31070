#pragma once
#include <QCoroTask>
#include <QStringList>
#include <QWidget>

#include "app/services/assistant/duzeri_screen_context.h"

#include "app/widgets/custom_button.h"

class DuzeriDictation;
class IconButton;
class QVBoxLayout;
namespace sheet_parts {
class NoteField;
}

// Ask the tutor from any screen: where the tutor thinks the student is (the screen's published
// context), a warning while an exam restricts help, prompts for that kind of screen, and a
// question that starts a new chat carrying the screen's context; the chat screen then opens.
class DuzeriAskSheet : public QWidget {
    Q_OBJECT
public:
    // Opens the sheet with the current screen context of `context`'s scope (the generic one when
    // no screen published any); completes when it closes.
    static QCoro::Task<void> show(QWidget* context);
    static QStringList defaultSuggestionsFor(const QString& kind);
    static QString screenLabel(const QString& kind);

    explicit DuzeriAskSheet(DuzeriScreenContext context, QWidget* parent = nullptr);
    const DuzeriScreenContext& context() const { return context_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addHeader(QVBoxLayout* column);
    void addRestrictedNotice(QVBoxLayout* column);
    void addSuggestions(QVBoxLayout* column);
    void addInput(QVBoxLayout* column);
    // The field and the microphone while listening: the hint asks to speak, the outline takes the
    // accent and the microphone becomes a stop in the danger colour.
    void showListening(bool listening);
    // The main button: the sparkle and "Ask Duzeri" on the accent's gradient, or while busy a
    // white ring and "Starting…" on a plain muted fill.
    static CustomButton::Props askLook(bool busy, CustomButton::Props props);
    void start(const QString& text);
    void setBusy(bool busy);
    void say(const QString& message, int ms);

    DuzeriScreenContext context_;
    bool busy_ = false;
    sheet_parts::NoteField* field_ = nullptr;
    CustomButton* ask_ = nullptr;
    IconButton* mic_ = nullptr;
    DuzeriDictation* dictation_ = nullptr;
    QList<CustomButton*> chips_;
};
