/*
 * Translates a link into the name of an app route and its arguments. words() reduces web links and
 * links of the app's own scheme to the same list of path words, match() adds the decoded query,
 * and matchWords() picks a row by the first word, handing "mcq", "notes" and "textbook" to
 * matchers of their own. No state outlives a call, and no result means that no row fits. match()
 * does not check where a link comes from: isAccepted() answers that, and needsSignIn() is asked
 * about the route found.
 */
#include "app/services/deep_links/deep_link_grammar.h"

#include <QUrlQuery>

namespace deep_link_grammar {

namespace {

using Args = QVariantMap;

// The parsed link that the matchers share. at() gives an empty text past the end, so a matcher can
// compare a word before checking the count. The fallback of qv() serves absent keys only:
// "?title=" yields an empty title, not "Notes". queryMap holds the same pairs as q in the form
// that route arguments take.
struct Link {
    QStringList w;
    QHash<QString, QString> q;
    QVariantMap queryMap;
    int n() const { return int(w.size()); }
    QString at(int i) const { return i < w.size() ? w[i] : QString(); }
    bool has(const QString& key) const { return q.contains(key); }
    QString qv(const QString& key, const QString& fallback = {}) const { return q.contains(key) ? q.value(key) : fallback; }
};

// The whole text must be a number within int range: "12" gives 12, while "12a", "" and
// "99999999999" give nothing. Callers then choose a default or leave the argument out.
std::optional<int> toInt(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// A route without arguments carries nullopt, not an empty map; matchers that collect arguments one
// by one pick this overload when they found none.
DeepLinkResolution to(const char* route) { return {QString::fromLatin1(route), std::nullopt}; }
DeepLinkResolution to(const char* route, Args args) { return {QString::fromLatin1(route), std::move(args)}; }

// "interleave=4,,9" gives "4" and "9". An absent key splits into one empty piece, which is
// dropped, so the list is empty.
QStringList interleave(const Link& l) {
    QStringList out;
    for (const QString& piece : l.qv(QStringLiteral("interleave")).split(QLatin1Char(',')))
        if (!piece.isEmpty()) out.append(piece);
    return out;
}

// Both ways to a notes page share these arguments, so the two forms cannot drift apart. The link
// has no category names or download state, hence the fixed values; the caller adds "pageNo" when
// it has one.
Args notesArgs(const Link& l, const QString& titleId, bool fromBrain) {
    return Args{{"titleId", titleId},
                {"contentUrl", l.qv(QStringLiteral("url"))},
                {"title", l.qv(QStringLiteral("title"), QStringLiteral("Notes"))},
                {"topic_name", l.qv(QStringLiteral("topic"))},
                {"category_name", QString()},
                {"subcategory_name", QString()},
                {"isDownloaded", false},
                {"isCompleted", false},
                {"fromBrain", fromBrain}};
}

// The page a paused attempt's paper has, for a device that keeps no session of the attempt:
// there the paper's own page offers to go on with it from the server's record. A paper of the
// student's own tests, or one the link does not name, has the list of those tests.
std::optional<DeepLinkResolution> paperPage(const Link& l) {
    const QString paper = l.qv(QStringLiteral("paper"));
    const QString id = l.qv(QStringLiteral("id")).trimmed();
    // "test", "mock" and "module" need an id that is not blank; without one they fall through to
    // no page. "bookmarks" and "custom" lead to lists and need none.
    if (paper == QLatin1String("test") && !id.isEmpty())
        return to("ShowTestScreen", Args{{"id", id}, {"type", "topic"}, {"testExamPaperListModel", QVariant()}});
    if (paper == QLatin1String("mock") && !id.isEmpty()) return to("chooseTestScreen", Args{{"id", id}, {"type", "topic"}});
    if (paper == QLatin1String("module") && !id.isEmpty())
        return to("customModuleDetailScreen", Args{{"id", id},
                                                   {"name", l.qv(QStringLiteral("name"))},
                                                   {"questionCount", toInt(l.qv(QStringLiteral("count"))).value_or(0)},
                                                   {"duration", l.qv(QStringLiteral("duration"))}});
    if (paper == QLatin1String("bookmarks")) return to("bookmarksunified");
    if (paper == QLatin1String("custom")) return to("testcategory", Args{{"tabIndex", 1}});
    return std::nullopt;
}

// Expects a "resume" value that is not blank, which matchMcq checks. The paper's page travels
// inside the arguments as a second destination: "?resume=A7&paper=mock&id=5" gives attemptId "A7",
// paperRoute "chooseTestScreen" and that route's own arguments. With no paper recognised, both
// paper keys are absent.
DeepLinkResolution resumeAttempt(const Link& l) {
    Args a{{"attemptId", l.qv(QStringLiteral("resume")).trimmed()}};
    if (const std::optional<DeepLinkResolution> page = paperPage(l)) {
        a.insert(QStringLiteral("paperRoute"), page->route);
        a.insert(QStringLiteral("paperArguments"), page->arguments.value_or(QVariantMap()));
    }
    return to("resumeAttempt", a);
}

// The order of the rows matters: "custom" is settled first, then two-word links, and the rows
// after those can rely on a third word, except for the error book, which needs none.
std::optional<DeepLinkResolution> matchMcq(const Link& l) {
    const QString w2 = l.at(1);
    if (l.n() == 1) return to("testcategory");
    if (w2 == QLatin1String("custom")) {
        // "?resume=<attempt>" names a paused attempt: it is taken up where it stopped, not just
        // listed among the student's tests.
        if (l.n() == 2 && !l.qv(QStringLiteral("resume")).trimmed().isEmpty()) return resumeAttempt(l);
        if (l.n() == 2) return to("testcategory", Args{{"tabIndex", 1}});
        // From three words on, the third is the preset and the query is passed along whole, so
        // "resume" has no special meaning here.
        Args a{{"preset", l.at(2)}};
        if (!l.queryMap.isEmpty()) a.insert(QStringLiteral("query"), l.queryMap);
        return to("brainquicklaunch", a);
    }
    // "mcq/<question id>" (the link of a bookmarked or wrongly answered question) opens that
    // question; the words of the rows below name no question.
    static const QStringList kMcqWords{"share", "test", "topic", "practice", "exam", "error-book", "errorbook"};
    // A row word added below must also join kMcqWords, or its two-word form would open as a
    // question id. "mcq/q81" gives questionId "q81"; "mcq/test" is held back here and matches
    // nothing on the next line.
    if (l.n() == 2 && !w2.trimmed().isEmpty() && !kMcqWords.contains(w2)) return to("mcqPassport", Args{{"questionId", w2.trimmed()}});
    if (l.n() < 3 && w2 != QLatin1String("error-book") && w2 != QLatin1String("errorbook")) return std::nullopt;
    if (w2 == QLatin1String("share")) return to("custommoduleimport", Args{{"shareId", l.at(2)}});
    if (w2 == QLatin1String("test")) return to("ShowTestScreen", Args{{"id", l.at(2)}, {"type", "topic"}, {"testExamPaperListModel", QVariant()}});
    // "mcq/topic/12/pretest?count=6" gives id "12", brainVariant "pretest" and pretestCount 6.
    // Without a fourth word the variant is "practice", and a missing or unreadable count becomes
    // 4.
    if (w2 == QLatin1String("topic"))
        return to("ShowTestScreen", Args{{"id", l.at(2)},
                                         {"type", "topic"},
                                         {"testExamPaperListModel", QVariant()},
                                         {"brainVariant", l.n() >= 4 ? l.at(3) : QStringLiteral("practice")},
                                         {"interleaveTopicIds", interleave(l)},
                                         {"pretestCount", toInt(l.qv(QStringLiteral("count"))).value_or(4)}});
    // Same screen as a topic, but with type "content" and "resume" as the variant when no fourth
    // word is given.
    if (w2 == QLatin1String("practice"))
        return to("ShowTestScreen", Args{{"id", l.at(2)},
                                         {"type", "content"},
                                         {"testExamPaperListModel", QVariant()},
                                         {"brainVariant", l.n() >= 4 ? l.at(3) : QStringLiteral("resume")}});
    if (w2 == QLatin1String("error-book") || w2 == QLatin1String("errorbook")) return to("bookmarksunified", Args{{"tab", "errors"}});
    // Here the variant comes from the query and not from a fourth word, which is ignored.
    if (w2 == QLatin1String("exam"))
        return to("ShowTestScreen", Args{{"id", l.at(2)},
                                         {"type", "exam"},
                                         {"testExamPaperListModel", QVariant()},
                                         {"brainVariant", l.qv(QStringLiteral("variant"), QStringLiteral("practice"))},
                                         {"brainTopicId", l.qv(QStringLiteral("topic"))},
                                         {"interleaveTopicIds", interleave(l)},
                                         {"pretestCount", toInt(l.qv(QStringLiteral("count"))).value_or(4)}});
    return std::nullopt;
}

// Always finds a route, since unknown forms end at the category list. "content" and "topic" are
// tested first, so as second words they are not taken for a title id when a further word follows.
std::optional<DeepLinkResolution> matchNotes(const Link& l) {
    if (l.at(1) == QLatin1String("content") && l.n() >= 3) {
        Args a = notesArgs(l, l.at(2), true);
        // The page is passed only if the link has the key; a value that is no number becomes page
        // 1.
        if (l.has(QStringLiteral("page"))) a.insert(QStringLiteral("pageNo"), toInt(l.qv(QStringLiteral("page"))).value_or(1));
        return to("notesreadview", a);
    }
    if (l.at(1) == QLatin1String("topic") && l.n() >= 3) return to("notestopiclist", Args{{"topicId", l.at(2)}});
    // "notes/T9/page/12" gives titleId "T9" and pageNo 12.
    if (l.n() >= 4 && l.at(2) == QLatin1String("page")) {
        Args a = notesArgs(l, l.at(1), false);
        a.insert(QStringLiteral("pageNo"), toInt(l.at(3)).value_or(1));
        return to("notesreadview", a);
    }
    return to("notescategory");
}

// "textbook/ab/ch/3/p/120" gives textbookCode "AB", chapter 3 and bookPage 120. A number that
// cannot be read leaves its key out, so the library still opens with what was understood.
std::optional<DeepLinkResolution> matchTextbook(const Link& l) {
    Args a;
    if (l.n() >= 2) a.insert(QStringLiteral("textbookCode"), l.at(1).toUpper());
    if (l.n() >= 4 && l.at(2) == QLatin1String("ch"))
        if (const auto ch = toInt(l.at(3))) a.insert(QStringLiteral("chapter"), *ch);
    if (l.n() >= 6 && l.at(4) == QLatin1String("p"))
        if (const auto p = toInt(l.at(5))) a.insert(QStringLiteral("bookPage"), *p);
    return a.isEmpty() ? to("textbooklibrary") : to("textbooklibrary", a);
}

// Rows are tried from top to bottom and compare case-sensitively. A link with no words at all
// opens the dashboard, whereas an unknown first word gives no result.
std::optional<DeepLinkResolution> matchWords(const Link& l) {
    if (l.n() == 0) return to("dashboard");
    const QString w1 = l.at(0);
    const QString w2 = l.at(1).trimmed();
    if (w1 == QLatin1String("home")) return to("dashboard");
    if (w1 == QLatin1String("discuss")) {
        if (!w2.isEmpty()) return to("discussionThread", Args{{"mcqDisplayId", w2.toUpper()}});
        return std::nullopt;
    }
    if (w1 == QLatin1String("discussion")) {
        if (l.n() == 1) return to("discussionHome");
        // A word made only of spaces survives words() when it came as "%20", hence the test on the
        // trimmed text. A blank id is refused here, while the orders row below falls back to its
        // list.
        if (w2.isEmpty()) return std::nullopt;
        Args a{{"discussionId", w2}};
        if (l.has(QStringLiteral("post"))) a.insert(QStringLiteral("postId"), l.qv(QStringLiteral("post")));
        return to("discussionThread", a);
    }
    if (w1 == QLatin1String("orders") || w1 == QLatin1String("order")) {
        if (l.n() == 1 || w2.isEmpty()) return to("trackorder");
        return to("trackorder", Args{{"orderId", w2}});
    }
    if (w1 == QLatin1String("progress") || w1 == QLatin1String("dashboard")) return to("progressScreen");
    if (w1 == QLatin1String("vozaza")) return to("vozazasession");
    if (w1 == QLatin1String("flashcards")) {
        if (l.n() >= 3 && l.at(1) == QLatin1String("deck")) return to("flashcardshome", Args{{"deck_id", l.at(2)}});
        return to("flashcardshome");
    }
    if (w1 == QLatin1String("planner")) return to("brainsmartplanner");
    if (w1 == QLatin1String("community")) return to("discussionHome");
    if (w1 == QLatin1String("error-book") || w1 == QLatin1String("errorbook")) return to("brainhome");
    if (w1 == QLatin1String("search")) {
        const QString query = l.qv(QStringLiteral("q")).trimmed();
        return query.isEmpty() ? to("globalSearch") : to("globalSearch", Args{{"initialQuery", query}});
    }
    if (w1 == QLatin1String("profile")) return to("editprofile");
    if (w1 == QLatin1String("settings")) return to("settings");
    if (w1 == QLatin1String("mcq")) return matchMcq(l);
    // Without a second word there is no share to import, and "m" alone runs on to the end and
    // matches nothing.
    if (w1 == QLatin1String("m") && l.n() >= 2) return to("custommoduleimport", Args{{"shareId", l.at(1)}});
    if (w1 == QLatin1String("mocks")) {
        if (l.n() == 1) return to("mockexamhome");
        if (l.at(1) == QLatin1String("exam") && l.n() >= 3) return to("chooseTestScreen", Args{{"id", l.at(2)}, {"type", "topic"}});
        return std::nullopt;
    }
    if (w1 == QLatin1String("notes")) return matchNotes(l);
    if (w1 == QLatin1String("bookmarks"))
        return l.at(1) == QLatin1String("smart-revision") ? to("bookmarkssmartrevision") : to("bookmarksunified");
    if (w1 == QLatin1String("brain"))
        return l.at(1) == QLatin1String("daily") || l.at(1) == QLatin1String("planner") ? to("brainsmartplanner") : to("brainhome");
    if (w1 == QLatin1String("leaderboard")) return to("studyleaderboard");
    if (w1 == QLatin1String("textbook")) return matchTextbook(l);
    if (w1 == QLatin1String("videos")) {
        if (l.n() == 1) return to("videohome");
        // One id goes out under three keys. "startAt" keeps the text of "t" as the link has it,
        // with no conversion to a number.
        Args a{{"videoId", l.at(1)}, {"contentId", l.at(1)}, {"titleId", l.at(1)}, {"fromBrain", true}};
        if (l.has(QStringLiteral("t"))) a.insert(QStringLiteral("startAt"), l.qv(QStringLiteral("t")));
        return to("videoplaydetail", a);
    }
    if (w1 == QLatin1String("blog")) return l.n() == 1 ? to("blogscreen") : to("blogdetailsscreen", Args{{"slug", l.at(1)}});
    if (w1 == QLatin1String("daily-quiz") || w1 == QLatin1String("live")) return to("dashboard");
    // The live classes' own page (a live-class banner or notification), with its tabs.
    if (w1 == QLatin1String("liveclasses")) return to("liveclassmainscreen");
    // The three words are equivalent, and which of them was used is not passed on.
    // "social/news?platform=x" gives filter "news" and platform "x".
    if (w1 == QLatin1String("watch") || w1 == QLatin1String("follow") || w1 == QLatin1String("social")) {
        Args a;
        if (l.n() >= 2) a.insert(QStringLiteral("filter"), l.at(1));
        if (l.has(QStringLiteral("platform"))) a.insert(QStringLiteral("platform"), l.qv(QStringLiteral("platform")));
        return a.isEmpty() ? to("socialmedia") : to("socialmedia", a);
    }
    return std::nullopt;
}

}  // namespace

// The app's own scheme passes whatever its host, since the host is the first path word there. Web
// hosts are compared in lower case, so the entries of webHosts must be in lower case too, and a
// subdomain needs its own entry.
bool isAccepted(const QUrl& url, const QStringList& webHosts) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String(kScheme)) return true;
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return false;
    return webHosts.contains(url.host().toLower());
}

// In a link of the app's own scheme the part after "//" parses as the host, so it is put back as
// the first word; "mcq/test/42" then gives the same three words in either kind of link. Empty
// pieces are dropped, which makes doubled and trailing slashes harmless to the word count.
QStringList words(const QUrl& url) {
    QStringList out;
    if (url.scheme().toLower() == QLatin1String(kScheme) && !url.host().isEmpty()) out.append(url.host());
    for (const QString& piece : url.path().trimmed().split(QLatin1Char('/')))
        if (!piece.isEmpty()) out.append(piece);
    return out;
}

std::optional<DeepLinkResolution> match(const QUrl& url) {
    Link l;
    l.w = words(url);
    // The path arrives decoded, so "..%2F" in a link is a ".." word here. Such a word names
    // nothing and, used as an id, would climb an API path to another endpoint: no row matches.
    for (const QString& word : std::as_const(l.w))
        if (word == QLatin1String(".") || word == QLatin1String("..")) return std::nullopt;
    // A repeated key keeps its last value: "?count=3&count=8" gives "8". Values are decoded before
    // the matchers see them, so "interleave=4%2C9" still splits in two.
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        l.q.insert(key, value);
        l.queryMap.insert(key, value);
    }
    return matchWords(l);
}

// Lists the exceptions, so a newly added route asks for sign-in until it is named here. The names
// must equal the route strings of matchWords() exactly.
bool needsSignIn(const QString& route) {
    return route != QLatin1String("blogscreen") && route != QLatin1String("blogdetailsscreen") && route != QLatin1String("socialmedia");
}

}  // namespace deep_link_grammar
