/*
 * Keeps string settings as attributes of one root element. SetValue marks the document dirty when
 * something really changes; a later Flush, SetFileName or the destructor then tries to write it,
 * which needs a file name to have been set.
 */
#include "platform/xmlconfig.h"
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

TXMLConfig::~TXMLConfig()
{
    if (dirty_) Flush();
}

void TXMLConfig::SetFileName(const QString& fileName)
{
    // Has to run before fileName_ changes, or the old file's settings would be written to the new
    // one.
    if (dirty_) Flush();
    fileName_ = fileName;
    doc_ = QDomDocument();
    dirty_ = false;
    QFile f(fileName);
    if (!fileName.isEmpty() && f.exists() && f.open(QIODevice::ReadOnly)) {
        QDomDocument loaded;
        if (loaded.setContent(f.readAll()) && !loaded.documentElement().isNull())
            doc_ = loaded;
    }
    ensureRoot();
}

void TXMLConfig::ensureRoot()
{
    if (!doc_.documentElement().isNull()) return;
    doc_ = QDomDocument();
    doc_.appendChild(doc_.createElement(rootName_));
}

void TXMLConfig::SetValue(const QString& key, const QString& value)
{
    ensureRoot();
    QDomElement root = doc_.documentElement();
    // An absent attribute also reads as an empty string, so hasAttribute is needed for an empty
    // value to create a new key.
    if (root.hasAttribute(key) && root.attribute(key) == value) return;
    root.setAttribute(key, value);
    dirty_ = true;
}

QString TXMLConfig::GetValue(const QString& key, const QString& def) const
{
    QDomElement root = doc_.documentElement();
    if (root.isNull() || !root.hasAttribute(key)) return def;
    return root.attribute(key);
}

bool TXMLConfig::Flush()
{
    if (fileName_.isEmpty()) return false;
    ensureRoot();
    // Our own declaration in front; one read from the file is not written twice.
    QDomNode n = doc_.firstChild();
    while (!n.isNull()) {
        // Fetched before the removal, since a removed node no longer has a sibling.
        QDomNode next = n.nextSibling();
        if (n.isProcessingInstruction() && n.toProcessingInstruction().target() == QLatin1String("xml"))
            doc_.removeChild(n);
        n = next;
    }
    QString body;
    QTextStream ts(&body);
    doc_.save(ts, 1);
    ts.flush();
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + body;
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file as it
    // was, and dirty_ stays set.
    QSaveFile f(fileName_);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray bytes = text.toUtf8();
    if (f.write(bytes) != bytes.size() || !f.commit()) return false;
    dirty_ = false;
    return true;
}
