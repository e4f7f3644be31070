#pragma once
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

#include "app/models/get_section_list_model.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/test_store/test_store.h"

class QVBoxLayout;

// The full-screen palette of a section-wise attempt as the server keeps it: every section with
// its status and one numbered, coloured cell per question. Reached by its route; it loads itself
// from the attempt id. Back asks before leaving the attempt.
class SectionQuestionPallet : public QWidget {
    Q_OBJECT
public:
    struct Args {
        std::optional<TestExamPaperListModel> testData;
        QPointer<QTimer> timer;
        QPointer<QObject> remainingTime;
        QString userexamId;
        std::optional<int> currentQueIndex;

        static Args fromMap(const QVariantMap& map);
    };
    explicit SectionQuestionPallet(Args args, QWidget* parent = nullptr);

    QString titleText() const;
    QStringList blockTitles() const { return blockTitles_; }
    QStringList badgeTexts() const { return badges_; }
    QList<QList<QWidget*>> cells() const { return cells_; }
    bool showsClose() const;
    QString emptyText() const { return emptyText_; }

    // Back to the running attempt: the section screen beneath, at the question shown.
    void closeToAttempt();
    QCoro::Task<void> onBackPressed();

signals:
    void loaded();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();

    Args args_;
    bool begun_ = false;
    QPointer<TestCategoryStore> store_;
    QWidget* close_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* bodyPage_ = nullptr;
    QStringList blockTitles_;
    QStringList badges_;
    QList<QList<QWidget*>> cells_;
    QString emptyText_;
};
