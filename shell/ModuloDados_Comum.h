#pragma once
// TMD_Comum: the shared non-database components. It holds the one shared
// bank-slip component, the two text printers and the XML document; the NF-e
// component, the postal-code client and the document validator join it as
// they are built.
#include "platform/ui/TextReport.h"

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

    // The two text printers (66 lines by 80 columns, 6 lines per inch,
    // 10 characters per inch, accents removed, spooler, Epson, no preview,
    // margins 5, reduce-to-fit); RDprint2 prints in landscape. Every report
    // sets its own profile before it opens.
    ui::TextReport& RDprint1;
    ui::TextReport& RDprint2;
    // A printer error during a report discards that printer's report.
    void RDprint1Erro() { RDprint1.Abortar(); }
    void RDprint2Erro() { RDprint2.Abortar(); }

    TXMLDocument XMLDocument1;
};

inline TMD_Comum* MD_Comum = nullptr;

} // namespace orlavo::shell
