#pragma once
// "KVR Reports": subject-wise score reports. Both pages show fixed sample content; they load
// nothing and ignore their route arguments, and every card of the list opens the same detail.
#include <QWidget>

// The list ("kvrreportlist"): six sample report cards.
class KVRReportsListScreen : public QWidget {
    Q_OBJECT
public:
    explicit KVRReportsListScreen(QWidget* parent = nullptr);
    // Opens the detail, as a tap on any card does.
    void openCard(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One report ("kvrreportdetail"): the score, rank, appeared, percentage and percentile, and a
// table of ten subjects.
class KVRReportDetailScreen : public QWidget {
    Q_OBJECT
public:
    explicit KVRReportDetailScreen(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
