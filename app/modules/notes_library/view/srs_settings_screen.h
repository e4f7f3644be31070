#pragma once
#include <QPointer>
#include <QCoroTask>
#include <QWidget>

#include "app/modules/notes_library/store/srs_settings_form.h"
class KitText;
class QSlider;
class QVBoxLayout;

// The spaced-review settings ("srssettings"): the daily target, the daily reminder and its
// time, "Save changes", replaying the feature tours and clearing the review stack (all of it or
// the cards untouched for 30 days). Edits stay on the screen until saved; a failed save says so
// and keeps them.
class SrsSettingsScreen : public QWidget {
    Q_OBJECT
public:
    // `form`: the settings to edit (tests); null takes the app's spaced-review client.
    explicit SrsSettingsScreen(SrsSettingsForm* form = nullptr, QWidget* parent = nullptr);
    ~SrsSettingsScreen() override;

    SrsSettingsForm* form() const { return form_; }
    void save();
    // "Replay all tutorials": every tour shows again on the next visit.
    void replayTutorials();
    // The message the replay shows for `count` tours reset.
    static QString replayMessage(int count);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();
    void formChanged();
    // What decides the page's layout (all but the target).
    QString shapeOfForm() const;
    void showSliderTarget();
    QWidget* buildBody();
    QWidget* targetCard(QWidget* parent);
    QWidget* reminderCard(QWidget* parent);
    QWidget* resetCard(QWidget* parent);
    QWidget* tutorialsCard(QWidget* parent);
    QCoro::Task<void> maybeRunSrsSettingsWalkthrough();
    void pickTime();
    void confirmAndReset(bool staleOnly);

    QPointer<SrsSettingsForm> form_;
    QVBoxLayout* root_ = nullptr;
    QWidget* body_ = nullptr;
    bool started_ = false;
    QString drawnShape_;
    QPointer<KitText> targetFigure_;
    QPointer<QSlider> targetSlider_;
};
