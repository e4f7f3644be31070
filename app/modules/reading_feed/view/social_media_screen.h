#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include "app/services/community/social_media_service.h"

class QStackedLayout;
class QVBoxLayout;
class AppRefresh;

// "Watch & follow": the platform's own channels and what they published (featured video, shorts
// and reels, long videos, Instagram posts, the other networks). Every tap opens the item's or the
// channel's link outside the app; nothing plays here.
class SocialMediaScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kContentLimit = 80;

    // `platform`: the one network to ask the feed for (none: all).
    explicit SocialMediaScreen(QString platform = {}, SocialMediaService* service = nullptr, QWidget* parent = nullptr);

    bool loading() const { return loading_; }
    const QList<SocialContent>& content() const { return content_; }
    const QList<SocialChannel>& channels() const { return channels_; }
    QCoro::Task<void> load();
    // Opens one link (empty: nothing); a link that cannot be opened says so.
    QCoro::Task<void> openLink(QString link);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QWidget* channelBlock(QWidget* parent);
    QWidget* heroCard(const SocialContent& item, QWidget* parent);
    QWidget* sectionHeader(const QString& icon, const QString& title, const QString& count, QWidget* parent) const;
    QWidget* shortsRow(const QList<SocialContent>& items, QWidget* parent);
    QWidget* videoCard(const SocialContent& item, QWidget* parent);
    QWidget* postGrid(const QList<SocialContent>& items, QWidget* parent);
    QWidget* postRow(const SocialContent& item, QWidget* parent);

    QString platform_;
    SocialMediaService* service_;
    QList<SocialContent> content_;
    QList<SocialChannel> channels_;
    bool loading_ = true;
    bool started_ = false;
    int round_ = 0;  // the newest load; an older reply is dropped
    QStackedLayout* stack_ = nullptr;
    QWidget* spinnerPage_ = nullptr;
    AppRefresh* refresh_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
