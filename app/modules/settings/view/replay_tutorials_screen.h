#pragma once
#include <QWidget>

#include "app/modules/settings/store/tutorial_rows.h"

class QVBoxLayout;
class WalkthroughService;

// "replaytutorials": every guided tour with whether it was seen and how often it was shown,
// completed or dismissed; "Replay" makes one tour run again next time its screen opens,
// "Reset all" every tour.
class ReplayTutorialsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReplayTutorialsScreen(WalkthroughService* service = nullptr, QWidget* parent = nullptr);

    const QList<tutorial_rows::Row>& rows() const { return rows_; }
    // The row button's and the app bar's actions.
    void replay(const QString& id);
    void resetAll();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();

    WalkthroughService* service_;
    QVBoxLayout* list_ = nullptr;
    QList<tutorial_rows::Row> rows_;
    bool started_ = false;
};
