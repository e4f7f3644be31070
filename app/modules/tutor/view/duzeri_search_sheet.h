#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>

#include "app/models/json_kit.h"

class QWidget;

// The results of a search across the student's chats: the query as typed, the number of hits,
// and each hit's chat title and preview. A tap on a hit closes the sheet.
class DuzeriSearchSheet {
public:
    static QCoro::Task<void> show(QWidget* context, QString query, QList<Json> hits);
    // `windowHeight`: the list of hits takes at most 60 % of it and scrolls beyond.
    static QWidget* build(const QString& query, const QList<Json>& hits, int windowHeight);
};
