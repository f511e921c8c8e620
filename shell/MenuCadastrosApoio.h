#pragma once
// What the small registers share: the issuing-company list from Vesk's
// companies, number fields read with the program's decimal comma, grid
// columns (captions, read-only, pick lists, masked and upper-case columns)
// over a data-module dataset, and the screens' global instances.
#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QDialog;
class QLineEdit;
class QTableView;
class QWidget;

class QPushButton;
class QTableView;

namespace orlavo::db { class Dataset; class DatasetModel; class Query; }

namespace orlavo::shell {

// Fills a company list "Associar ao Emitente" from TMD_Vesk.TbCadEmpresas
// (shown RAZAOSOCIAL, key CODEMPRESA), drop-down 400 pixels wide, nothing chosen.
void PreencherEmpresas(QComboBox* lista);
struct EmpresaEscolhida {
    int codigo = 0;
    QString razaoSocial;
};
std::optional<EmpresaEscolhida> EmpresaDe(const QComboBox* lista);

// The text as a number with the program's format (decimal comma); on failure
// the conversion error is shown and nothing is returned.
std::optional<Currency> ConverterNumero(const QString& texto);
QString TextoErroConversao(const QString& texto);

// Typing in the field turns into upper (or lower) case.
void CaixaAlta(QLineEdit* campo);
void CaixaBaixa(QLineEdit* campo);

struct ColunaGrade {
    ColunaGrade(QString c, QString t, bool leitura = false, QStringList l = {}, bool mascara = false, bool alta = false,
                QStringList tx = {})
        : campo(std::move(c)), titulo(std::move(t)), somenteLeitura(leitura), lista(std::move(l)), mascarada(mascara),
          caixaAlta(alta), textos(std::move(tx))
    {
    }
    QString campo;
    QString titulo;
    bool somenteLeitura = false;
    QStringList lista;          // pick list
    bool mascarada = false;     // shown as asterisks, edited in a password field
    bool caixaAlta = false;     // typed text turns into upper case
    QStringList textos;         // what each code of the pick list shows ("N" -> "Novo"); the code is stored
};

// Shows only the listed fields with their captions and behaviour; the
// dataset must be open. Returns the model (owned by the view).
db::DatasetModel* ConfigurarGrade(QTableView* grade, db::Dataset& ds, const std::vector<ColunaGrade>& colunas,
                                  bool editavel);

// Shows a dialog modally and returns its result, through the interaction
// service (platform/Interactions.h) that tests script.
int Executar(QDialog& dialogo);

// Registers the small registers' screens and menus with the screen hosting
// (factories for the main window and the control panel, and the globals).
void RegistrarTelasCadastros();

// Closes a register's dataset and opens it again with `sql`.
void Reabrir(db::Query& q, const QString& sql);

// The layout the small registers share: labelled entry fields side by side
// with "Gravar" after them, the grid below, and the footer buttons.
void MontarLayoutCadastro(QWidget* form, const QList<std::pair<QString, QWidget*>>& campos, QPushButton* gravar,
                          QTableView* grade, const QList<QPushButton*>& rodape);

} // namespace orlavo::shell
