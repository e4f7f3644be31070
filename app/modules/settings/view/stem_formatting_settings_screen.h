#pragma once
#include <QPointer>
#include <QWidget>

#include "app/services/settings/stem_formatting_service.h"

class QVBoxLayout;

// "stemformattingsettings": one card per formatting level with the sample stem drawn at that
// level; the chosen card is the service's current level, and a tap sets it (the whole app
// re-renders at once).
class StemFormattingSettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit StemFormattingSettingsScreen(QWidget* parent = nullptr);

    // The card titles, in order, and the one shown chosen.
    static QString cardTitle(StemFormattingLevel level);
    static QString cardDescription(StemFormattingLevel level);
    std::optional<StemFormattingLevel> selectedLevel() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    QPointer<StemFormattingService> service_;
    QList<QWidget*> cards_;
    bool started_ = false;
};
