#pragma once
#include <QVariantMap>
#include <QWidget>
#include <QCoroTask>
#include <functional>

#include "app/services/enrichment/video_ai_lookups.h"

class ChipFlowLayout;
class KitSpinner;

// The lecture's assumed prerequisites under "Prerequisite videos" in the information sheet:
// each one the server matched to a lecture is an accent pill that plays that lecture; the rest
// are plain pills. The match is asked once, when the chips first show; a failed or empty match
// leaves every prerequisite as a plain pill, and a reply after the chips are gone is dropped.
class PrerequisiteChips : public QWidget {
    Q_OBJECT
public:
    using Match = std::function<QCoro::Task<QList<PrerequisiteMatch>>(QStringList prereqs)>;
    // Opens the player with a matched lecture's arguments (the sheet closes first).
    using Open = std::function<void(QVariantMap args)>;

    PrerequisiteChips(QStringList prereqs, Match match, Open open, QWidget* parent = nullptr);

    // The player's arguments for a matched prerequisite: title (the query when it has none),
    // ids, topic name, thumbnail, and the addresses only when they are not empty.
    static QVariantMap playerArguments(const PrerequisiteMatch& match);
    // What to draw for a reply: the server's matches, or one plain entry per prerequisite.
    static QList<PrerequisiteMatch> entriesFor(const QStringList& prereqs, const QList<PrerequisiteMatch>& reply);

    bool loading() const { return loading_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void showEntries(const QList<PrerequisiteMatch>& entries);
    QWidget* chip(const PrerequisiteMatch& entry);

    QStringList prereqs_;
    Match match_;
    Open open_;
    bool started_ = false;
    bool loading_ = true;
    KitSpinner* spinner_ = nullptr;
    ChipFlowLayout* flow_ = nullptr;
};
