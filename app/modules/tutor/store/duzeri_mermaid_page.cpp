/*
 * Builds the HTML page that draws one Mermaid diagram, using a script file kept under the
 * application's folder. The page names that script by a relative path, so it has to be loaded with
 * baseUrl as its base. Its inline code renders the source and then posts JSON through
 * window.pelskora: the height on success, or the error followed by the height.
 */
#include "app/modules/tutor/store/duzeri_mermaid_page.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace duzeri_mermaid_page {

QString scriptFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/data/web/mermaid"); }

bool scriptAvailable() { return QFileInfo::exists(scriptFolder() + QStringLiteral("/mermaid.min.js")); }

// The trailing slash makes the folder itself the base; without it "mermaid.min.js" would resolve
// one level up, in data/web.
QUrl baseUrl() { return QUrl::fromLocalFile(scriptFolder() + QLatin1Char('/')); }

QString scriptLiteral(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Everything that could end the literal, the line or the script element is escaped;
        // "<" and ">" too, so no "</script>" or "<!--" can appear in the page.
        if (u == '"' || u == '\\' || u == '<' || u == '>' || u == '&' || u == '\'' || u < 0x20 || u == 0x2028 || u == 0x2029 || u == 0x7f)
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString build(const QString& source, bool dark) {
    // One arg call fills both places, so a "%2" inside the diagram source stays as it is; chained
    // calls would replace it. If the Mermaid script did not load, initialize throws and the outer
    // catch shows the init message. The height is sent 80, 280 and 700 ms after drawing, to follow
    // a layout that is still settling.
    return QStringLiteral(
               "<!doctype html><html><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">"
               "<style>html,body{margin:0;padding:0;background:transparent;font-family:sans-serif;-webkit-text-size-adjust:none}"
               "#wrap{padding:8px}#diagram{display:flex;justify-content:center}#diagram svg{max-width:100%;height:auto}"
               "#err{display:none;padding:10px;color:#b91c1c;background:#fee2e2;border:1px solid #fecaca;border-radius:8px;font-size:12px}</style>"
               "<script src=\"mermaid.min.js\"></script></head><body><div id=\"wrap\"><div id=\"diagram\" class=\"mermaid\"></div>"
               "<div id=\"err\"></div></div><script>"
               "(function(){var src=%1;"
               "function post(m){try{if(window.pelskora&&window.pelskora.postMessage)window.pelskora.postMessage(JSON.stringify(m));}catch(e){}}"
               "function height(){post({type:'h',value:document.body.scrollHeight});}"
               "function fail(prefix,e){var m=(e&&(e.message||e.str))||String(e);var b=document.getElementById('err');"
               "b.textContent=prefix+m;b.style.display='block';var junk=document.getElementById('dmmd');if(junk)junk.remove();"
               "post({type:'err',value:m});height();}"
               "try{mermaid.initialize({startOnLoad:false,theme:'%2',securityLevel:'strict'});"
               "mermaid.render('mmd',src).then(function(r){document.getElementById('diagram').innerHTML=r.svg;"
               "[80,280,700].forEach(function(t){setTimeout(height,t);});})"
               "['catch'](function(e){fail('Diagram error \u2014 ',e);});}"
               "catch(e){fail('Mermaid init failed \u2014 ',e);}"
               "})();</script></body></html>")
        .arg(scriptLiteral(source), dark ? QStringLiteral("dark") : QStringLiteral("default"));
}

}  // namespace duzeri_mermaid_page
