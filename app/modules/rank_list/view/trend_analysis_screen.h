#pragma once
#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class ReportsCategoryStore;

// "Analysis Types" of one mock series ("getTrendAnalysisList"): the series progress card, the
// trajectory across its mocks and eight tabs of trend views, all from the rows the reports store
// loads for the series. The chosen tab survives every rebuild while the page is open.
class GetTrendAnalysisList : public QWidget {
    Q_OBJECT
public:
    explicit GetTrendAnalysisList(QString seriesId, QWidget* parent = nullptr);
    QString seriesId() const { return seriesId_; }
    int currentTab() const { return tab_; }
    // The tab labels, in order.
    static QStringList tabLabels();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QWidget* content();
    QWidget* tabPage(int index, QWidget* parent);

    QString seriesId_;
    int tab_ = 0;
    bool started_ = false;
    QPointer<ReportsCategoryStore> store_;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
};
