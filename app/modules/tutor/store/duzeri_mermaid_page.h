#pragma once
#include <QString>
#include <QUrl>

// The page that draws one mermaid diagram in the web view. The script is the mermaid shipped
// beside the program (loaded from its file next to the page, never from the network), at its
// strict security level. The diagram's source travels as a JavaScript string literal in which
// nothing can end the literal or the script ("</script>", quotes, line separators are escaped).
// The page reports through the web view's message channel: {"type":"h","value":n}, its content
// height, once drawn (and again as the drawing settles), {"type":"err","value":…} when mermaid
// refuses the source.
namespace duzeri_mermaid_page {

// The folder of the shipped script (data/web/mermaid beside the program).
QString scriptFolder();
// True when the shipped script is there.
bool scriptAvailable();
// The page's base address: the script folder, so "mermaid.min.js" loads from its file.
QUrl baseUrl();
// The page for `source`, drawn in the dark theme when `dark`.
QString build(const QString& source, bool dark);
// `text` as a JavaScript string literal, in double quotes, safe inside a <script> element.
QString scriptLiteral(const QString& text);

}  // namespace duzeri_mermaid_page
