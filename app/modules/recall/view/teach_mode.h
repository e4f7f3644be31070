#pragma once
#include <QPointer>
#include <optional>

#include "app/modules/recall/view/recall_mode_view.h"

namespace sheet_parts {
class CtaButton;
class NoteField;
}  // namespace sheet_parts
class QHBoxLayout;
class DictationEvents;
class ShadowUnderlay;

// Teach-back: the student explains the item in their own words (typed, or dictated where the
// host can recognise speech); the server grades the key points covered and the grade rates.
class TeachMode : public RecallModeView {
    Q_OBJECT
public:
    // The microphone pill turns between "Speak" and "Listening…" over this long.
    static constexpr int kMicFadeMs = 180;
    // The listening pill's glow: the danger colour at this opacity, blurred this far.
    static constexpr double kMicGlowOpacity = 0.45;
    static constexpr double kMicGlowBlur = 10;
    TeachMode(VozazaItem item, RecallRate rate, VozazaService* service, QWidget* parent = nullptr);
    ~TeachMode() override;
    bool busy() const { return busy_; }
    const std::optional<TeachEvaluation>& evaluation() const { return evaluation_; }
    void submit();
    void toggleVoice();
    // The field's text after a dictation result: the prefix, a blank and the words.
    static QString withDictation(const QString& prefix, const QString& words);
    // The speech facility's event stream (status, partial words, errors).
    static QString speechEventsChannel();
    bool listening() const { return listening_; }
    // The explanation field, not the microphone before it: Enter or Space on the pill would turn
    // the microphone on unasked.
    QWidget* openingControl() const override;

private:
    QCoro::Task<void> evaluate(QString text);
    QCoro::Task<void> dictate();
    QWidget* buildBeats(QWidget* card);
    void showEvaluation();
    void setListening(bool on);
    void setGlow(bool on);
    void listenForSpeechEvents();
    void putDictation(const QString& heard);
    void micError(const QString& message);
    DictationEvents* speechEvents_ = nullptr;
    bool busy_ = false, listening_ = false;
    std::optional<bool> available_;
    std::optional<TeachEvaluation> evaluation_;
    QString prefix_;
    QWidget* instruction_;
    QWidget* beats_;
    QPointer<ShadowUnderlay> glow_;
    QWidget* form_;
    QVBoxLayout* cardColumn_;
    sheet_parts::NoteField* field_;
    sheet_parts::CtaButton* mic_;
    sheet_parts::CtaButton* submit_;
};
