#pragma once
// The XML configuration: one document with a named root; values are attributes of
// the root. An existing file is loaded; the file is written by Flush and on destruction.
#include <QDomDocument>
#include <QString>

class TXMLConfig {
public:
    TXMLConfig() = default;
    ~TXMLConfig();
    void SetRootName(const QString& name) { rootName_ = name; }
    // Loads an existing file, else starts a document with the root element.
    void SetFileName(const QString& fileName);
    QString FileName() const { return fileName_; }
    void SetValue(const QString& key, const QString& value);
    QString GetValue(const QString& key, const QString& def = QString()) const;
    bool Flush();   // writes the file; false when it cannot be written

private:
    void ensureRoot();
    QString fileName_;
    QString rootName_ = QStringLiteral("CONFIG");
    QDomDocument doc_;
    bool dirty_ = false;
};
