#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// Cards about one finished attempt that a report page places but another feature builds: the
// exam report's header shows the mock reports' AI analysis card without depending on them. The
// exam report registers this empty in the app scope; the mock reports fill it when they load.
// Until then each is empty and the page leaves the card out.
class APP_EXPORT AttemptCardHooks : public QObject {
    Q_OBJECT
public:
    using AttemptCard = std::function<QWidget*(const QString& userExamId, QWidget* parent)>;

    using QObject::QObject;

    // The AI analysis of the attempt with this user-exam id.
    AttemptCard aiAnalysisCard;
};
