#pragma once
// TMD_Comum: the shared non-database components. It holds what exists so
// far; the NF-e component, the text printers, the postal-code client and the
// document validator join it as they are built.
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

    // The one shared bank-slip component (collection type none, assignor a
    // legal person, remittances without accents, homologation web-service
    // environment). Installed by the slip family when its component exists;
    // null until then. Not owned here unless adopted with SetDARoBoleto.
    TDARoBoleto* DARoBoleto1 = nullptr;
    void SetDARoBoleto(std::shared_ptr<TDARoBoleto> componente);

    TXMLDocument XMLDocument1;

private:
    std::shared_ptr<TDARoBoleto> boleto_;
};

inline TMD_Comum* MD_Comum = nullptr;

} // namespace orlavo::shell
