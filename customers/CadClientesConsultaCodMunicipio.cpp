/*
 * Lists the municipalities that match a UF and name, with their codes, in a read-only memo. Each
 * showing of the dialog takes the text in UFMunicipioConsulta, which must be set beforehand,
 * searches the list and replaces the memo's contents. The search text is split and the result
 * formatted outside the form, in TextoConsultaMunicipio, which works with whatever list it is
 * given.
 */
#include "customers/CadClientesConsultaCodMunicipio.h"

#include "customers/CadClientes.h"
#include "customers/consultas/MunicipiosIBGE.h"
#include "platform/Excecao.h"
#include "platform/Messages.h"
#include "shell/Comum.h"
#include "shell/ModuloDados_SQLite.h"
#include "shell/Telas.h"
#include "shell/uVisualCRM.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orlavo::clientes {

QStringList TextoConsultaMunicipio(consultas::ListaMunicipiosIBGE& lista, const QString& ufMunicipio)
{
    // Fields count from 1: "SP|Campinas" gives the UF "SP" and the name "Campinas", both trimmed
    // before the search.
    const QString uf = shell::ExtrairCampo(1, QStringLiteral("|"), ufMunicipio).trimmed();
    const QString nome = shell::ExtrairCampo(2, QStringLiteral("|"), ufMunicipio).trimmed();
    const QList<consultas::MunicipioIBGE> achados = lista.BuscarPorNome(uf, nome);
    if (achados.isEmpty())
        return {QStringLiteral("Nenhuma Cidade encontrada")};
    // The count and a blank line come first, then five lines per match, so two matches make 12
    // lines.
    QStringList linhas{QString::number(achados.size()) + QStringLiteral(" Cidade(s) encontrada(s)"), QString()};
    for (const consultas::MunicipioIBGE& m : achados) {
        linhas << QStringLiteral("CÓD. DA UF: ") + QString::number(m.CodUF)
               << QStringLiteral("UF: ") + m.UF
               << QStringLiteral("CÓD. DO MUNICÍPIO: ") + QString::number(m.CodMunicipio)
               << QStringLiteral("MUNICÍPIO: ") + m.Nome.toUpper()
               << QString(40, QLatin1Char('-'));
    }
    return linhas;
}

TCadClientesConsultaCodMunicipioForm1::TCadClientesConsultaCodMunicipioForm1(
    QWidget* parent, std::unique_ptr<consultas::ListaMunicipiosIBGE> lista)
    : QDialog(parent), lista_(std::move(lista))
{
    setWindowTitle(QStringLiteral("Consultar Código do Municipío"));
    resize(420, 360);
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1);
    telas::FecharComEsc(this);
    visual::AplicarVisualCRM(this);
}

TCadClientesConsultaCodMunicipioForm1::~TCadClientesConsultaCodMunicipioForm1() = default;

void TCadClientesConsultaCodMunicipioForm1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TCadClientesConsultaCodMunicipioForm1::FormShow()
{
    // Cleared outside the try, so a failed search leaves an empty memo and not the previous
    // municipality's codes.
    Memo1->clear();
    try {
        // The local list is created at the first showing and reused afterwards. A list given to
        // the constructor skips this block, and with it the need for the local database.
        if (!lista_) {
            if (!shell::MD_SQLite) throw Exception(QStringLiteral("Banco de dados local não disponível."));
            lista_ = std::make_unique<consultas::MunicipiosIBGELocal>(*shell::MD_SQLite->FDConnection1);
        }
        Memo1->setPlainText(TextoConsultaMunicipio(*lista_, UFMunicipioConsulta).join(QLatin1Char('\n')));
    } catch (const std::exception& e) {
        ShowMessage(MensagemDaExcecao(e));
    }
}

} // namespace orlavo::clientes
