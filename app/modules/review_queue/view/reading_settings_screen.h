/*
 * Declares a settings page whose controls mirror a ReadingPrefs object. The private helpers build
 * the rows, and refresh() copies the stored values into the controls kept as members.
 */
#pragma once
#include <QPointer>
#include <QWidget>

class KitSwitch;
class KitText;
class QSlider;
class ReadingPrefs;

// The editor of the reading preferences: focus and flow, speed reading, the confidence prompt
// and read-aloud. Every control saves at once. Route "readingSettings".
class ReadingSettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReadingSettingsScreen(ReadingPrefs* prefs = nullptr, QWidget* parent = nullptr);

    KitSwitch* switchFor(const QString& title) const;
    QSlider* secondsSlider() const { return seconds_; }
    QSlider* wpmSlider() const { return wpm_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ReadingPrefs* prefs();
    // The `class` keyword here also introduces the name QVBoxLayout, which addSlider() below uses
    // without it; keep this declaration first.
    KitSwitch* addSwitch(QWidget* body, class QVBoxLayout* column, const QString& title, KitText** subtitle);
    QSlider* addSlider(QWidget* body, QVBoxLayout* column, int min, int max, int step, KitText** value);
    void refresh();

    QPointer<ReadingPrefs> prefs_;
    bool started_ = false;
    KitSwitch* focus_;
    KitSwitch* advance_;
    KitSwitch* speed_;
    KitSwitch* confidence_;
    KitSwitch* tts_;
    // These four are filled through the addresses passed to addSwitch() and addSlider(). refresh()
    // uses them without a null check, so the constructor must set them all.
    KitText* advanceSubtitle_ = nullptr;
    KitText* speedSubtitle_ = nullptr;
    KitText* secondsValue_ = nullptr;
    KitText* wpmValue_ = nullptr;
    QSlider* seconds_;
    QSlider* wpm_;
    QWidget* secondsRow_;
    QWidget* wpmRow_;
};
