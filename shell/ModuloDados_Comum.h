#pragma once
// TMD_Comum: the shared non-database components. It holds the one shared
// bank-slip component and the XML document; the NF-e component, the text
// printers, the postal-code client and the document validator join it as
// they are built.
#include <QString>
#include <memory>

namespace orlavo { class TDARoBoleto; }

namespace orlavo::shell {

// The XML document the screens use to write a stored NF-e XML to a file:
// set its text, activate it, write it, deactivate it.
class TXMLDocument {
public:
    QString XML;            // the document's text
    bool Active = false;
    void SaveToFile(const QString& caminho) const;   // UTF-8; raises orlavo::Exception on failure
};

class TMD_Comum {
public:
    TMD_Comum();
    ~TMD_Comum();
    TMD_Comum(const TMD_Comum&) = delete;
    TMD_Comum& operator=(const TMD_Comum&) = delete;

    void DataModuleCreate() {}

    // The one shared bank-slip component, loaded with: collection type none,
    // assignor a legal person, remittance files without accents, log level
    // none, web-service HTTP library OpenSSL, certificate store "My",
    // homologation environment, operation "include", web-service version
    // "1.2". It keeps what its last user configured.
    std::unique_ptr<TDARoBoleto> DARoBoleto1;

    TXMLDocument XMLDocument1;
};

inline TMD_Comum* MD_Comum = nullptr;

} // namespace orlavo::shell
