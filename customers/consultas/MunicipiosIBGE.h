#pragma once
// The IBGE municipality list: shipped with the program as a data file
// (dados/MunicipiosIBGE.tsv, built into the program), loaded into the local
// work database and searched by exact name within a state. Nothing is
// downloaded.
#include <QList>
#include <QString>

namespace orlavo::db { class Connection; }

namespace orlavo::consultas {

struct MunicipioIBGE {
    int CodUF = 0;
    QString UF;
    int CodMunicipio = 0;
    QString Nome;
};

// The search the municipality-code lookup uses.
class ListaMunicipiosIBGE {
public:
    virtual ~ListaMunicipiosIBGE() = default;
    // The municipalities of `uf` whose whole name equals `nome`, in code order.
    virtual QList<MunicipioIBGE> BuscarPorNome(const QString& uf, const QString& nome) = 0;
};

// The list in the local work database's table MunicipiosIBGE.
class MunicipiosIBGELocal : public ListaMunicipiosIBGE {
public:
    explicit MunicipiosIBGELocal(db::Connection& local) : local_(local) {}
    // Loads the shipped list first when the table does not hold it.
    QList<MunicipioIBGE> BuscarPorNome(const QString& uf, const QString& nome) override;

private:
    db::Connection& local_;
};

// The shipped list, as read from the data file.
QList<MunicipioIBGE> ListaMunicipiosArquivo();
// Fills MunicipiosIBGE from the shipped list, in one transaction, when it
// holds another number of rows; returns the rows it holds afterwards.
int CarregarMunicipiosIBGE(db::Connection& local);
// A name as the search compares it: upper case, without accents, blanks collapsed.
QString NomeBuscaMunicipio(const QString& nome);

} // namespace orlavo::consultas
