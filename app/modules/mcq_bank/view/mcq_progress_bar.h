#pragma once
#include <QWidget>

#include "app/modules/mcq_bank/store/catalogue_progress.h"

// The practice progress of a subject, chapter or topic:
//   "12 / 40 questions practised"          (● Learning)  30%
//   ▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬▬  (5 high, status colour on 15 % of it)
class McqProgressBar : public QWidget {
    Q_OBJECT
public:
    McqProgressBar(qint64 practised, qint64 total, QWidget* parent = nullptr);

    // The status colour of a tone, from the theme.
    static QColor toneColor(catalogue_progress::McqProgressStatus::Tone tone, const QObject* context);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 practised_;
    qint64 total_;
};
