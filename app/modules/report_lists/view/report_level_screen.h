#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class QVBoxLayout;
class KitText;
class KitTextField;
class ReportsCategoryStore;

// One step of the "Analysis & Solutions" chain: the report categories, the subcategories of one
// category, the topics of one subcategory, or the tests of one level. One skeleton: a title bar,
// a search field that filters the loaded rows as typed, and a body that follows the reports store
// (loading, offline over held rows, the rows, or the no-content state). Each level loads once,
// when first shown.
class ReportLevelScreen : public QWidget {
    Q_OBJECT
public:
    // The MCQ chain, then the mock road's categories (test series) and the mocks of one series.
    enum class Level { category, subcategory, topic, test, mockCategory, mockSeries };

    // One row as the screen shows it: the shown (and searched) name and where it leads.
    struct Row {
        QString name;
        QString route;
        QVariantMap arguments;
    };

    ReportLevelScreen(Level level, QVariantMap args, QWidget* parent = nullptr);

    Level level() const { return level_; }
    QString title() const;
    // Every row of the store's list for this level, in the store's order.
    QList<Row> rows() const;
    // The rows the query lets through.
    QList<Row> visibleRows() const;
    QString query() const { return query_; }
    void setQuery(const QString& query);
    // The caption between the field and the body ("Results for “…”"), empty with no query.
    QString resultsCaption() const;
    // Opens the row's next step (the test list's pill).
    void openRow(int visibleIndex);
    // The back arrow and the back request (Escape): the two category screens open the dashboard
    // over themselves, the deeper ones close.
    void requestBack();
    KitTextField* searchField() const { return search_; }
    // The series' "Review Mode" pill: its notice once per press, each after the one before has
    // gone (a press while one shows waits for it).
    void showReviewNotice();
    static QString reviewNoticeText();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void start();
    void refresh();
    QWidget* rowView(const Row& row, int index);
    QWidget* seriesActions();
    static QCoro::Task<void> showReviewNotices(QPointer<ReportLevelScreen> self);
    bool isCategoryLevel() const { return level_ == Level::category || level_ == Level::mockCategory; }
    bool isTestLevel() const { return level_ == Level::test || level_ == Level::mockSeries; }

    Level level_;
    QVariantMap args_;
    QString query_;
    bool started_ = false;
    int reviewNotices_ = 0;  // asked for and not yet gone, the one showing included
    QPointer<ReportsCategoryStore> store_;
    QVBoxLayout* column_ = nullptr;
    KitTextField* search_ = nullptr;
    KitText* caption_ = nullptr;
    QPointer<QWidget> body_;
};
