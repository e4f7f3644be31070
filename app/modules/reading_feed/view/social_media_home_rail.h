#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include "app/services/community/social_media_service.h"

class QVBoxLayout;

// The home's "Watch & follow" strip: the newest items of the platform's channels as picture
// cards, or, when there are none, the channels with their follow buttons. It takes no space
// until both lists have arrived and stays hidden when both are empty. "See all" opens the feed.
class SocialMediaHomeRail : public QWidget {
    Q_OBJECT
public:
    static constexpr int kContentLimit = 12;

    explicit SocialMediaHomeRail(SocialMediaService* service = nullptr, QWidget* parent = nullptr);

    bool loaded() const { return loaded_; }
    int cardCount() const { return cards_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();
    QWidget* contentCard(const SocialContent& item, QWidget* parent);
    QWidget* channelCard(const SocialChannel& channel, QWidget* parent);

    SocialMediaService* service_;
    QList<SocialContent> content_;
    QList<SocialChannel> channels_;
    bool loaded_ = false;
    bool started_ = false;
    int cards_ = 0;
    QVBoxLayout* column_ = nullptr;
};
