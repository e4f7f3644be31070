#pragma once
#include <QPointer>
#include <QWidget>

#include "app/models/zoom_live_model.h"

class MeetingStore;
class QHBoxLayout;
class QScrollArea;
class KitText;

// The home's row of scheduled classes: the heading "Scheduled Classes" and one card per class
// of the app-wide list, scrolling sideways; nothing at all while there is none. A card opens the
// live classes. Its first show asks for the scheduled list (the home's own start step).
class ScheduledClassesRow : public QWidget {
    Q_OBJECT
public:
    explicit ScheduledClassesRow(MeetingStore* store = nullptr, QWidget* parent = nullptr);

    // The start time as the card shows it: "5 Mar, 6:30 PM"; the raw text when it cannot be
    // read, "Date not available" when there is none.
    static QString startText(const std::optional<QString>& startTime);
    int cardCount() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void sizeCards();

    QPointer<MeetingStore> store_;
    bool started_ = false;
    KitText* heading_;
    QScrollArea* area_;
    QHBoxLayout* row_;
};
