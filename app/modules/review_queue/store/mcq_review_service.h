#pragma once
#include <QObject>

#include "app/api_service/mcq_review_api.h"

// The review queue's client as the screens reach it: the endpoint group in a QObject, so the app
// scope can hold one (and tests can put one over a fake transport). It keeps no state of its own.
class McqReviewService : public QObject, public McqReviewApi {
    Q_OBJECT
public:
    explicit McqReviewService(HttpTransport* client = nullptr, QObject* parent = nullptr)
        : QObject(parent), McqReviewApi(client) {}
};
