#include "delivery_app/ImportacaoPilo.h"
#include "delivery_app/ImportacaoPiloSql.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transacao.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"

#include <QSet>
#include <stdexcept>

namespace orlavo::entregas {

QString CodigosCobranca(const QString& formaPagto)
{
    static const std::pair<const char*, const char*> codigos[] = {
        {"Dinheiro", "DN"}, {"Cheque", "CH"}, {"Boleto", "BL"}, {"Pix", "PX"}, {"Crédito", "CR"}, {"Débito", "DB"}};
    const QStringList pecas = formaPagto.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i < pecas.size() && i < 7; ++i) {
        if (pecas[i].trimmed().isEmpty()) continue;
        QString nome = pecas[i].section(QLatin1Char(':'), 0, 0);
        for (const auto& [forma, codigo] : codigos)
            if (nome == QString::fromUtf8(forma)) {
                nome = QString::fromLatin1(codigo);
                break;
            }
        out << nome;
    }
    return out.join(QLatin1Char('|'));
}

QString ResultadoImportacaoPilo::Relatorio() const
{
    QString texto = QStringLiteral("Pedidos importados: %1\nPedidos pulados (importados em outro computador): %2\n"
                                   "Pedidos recusados: %3")
                        .arg(importados)
                        .arg(pulados)
                        .arg(recusados.size());
    if (!recusados.isEmpty()) texto += QStringLiteral("\n\n") + recusados.join(QLatin1Char('\n'));
    return texto;
}

namespace {

const QString kObservacaoFat =
    QStringLiteral("Registro inserido pelo CRM - ") + QString::fromLatin1(telas::kListaPedidosAppPiloForm1);

void ligar(db::Query& q, const std::vector<db::Value>& valores)
{
    for (size_t i = 0; i < valores.size(); ++i) q.Params(int(i)).SetValue(valores[i]);
}

void executar(db::Query& q, const std::vector<db::Value>& valores)
{
    ligar(q, valores);
    q.ExecSQL();
}

// Opens a prepared query again on other values.
void reabrir(db::Query& q, const std::vector<db::Value>& valores)
{
    q.Close();
    ligar(q, valores);
    q.Open();
}

// A query on its statement, prepared once and opened again per order.
struct Consulta : db::Query {
    Consulta(db::Connection& c, const char* sql) : db::Query(&c) { SQL().SetText(QString::fromUtf8(sql)); }
};

bool vazio(const db::Field& f) { return f.IsNull() || f.AsString().trimmed().isEmpty(); }

// The registers an app order must match, each code looked up once per search.
class Cadastros {
public:
    explicit Cadastros(db::Connection& c)
        : cliente_(c, sql::kClienteExiste),
          produto_(c, sql::kProdutoExiste)
    {
    }
    bool Cliente(int cod)
    {
        if (clientes_.contains(cod)) return true;
        reabrir(cliente_, {cod});
        const bool existe = !cliente_.IsEmpty();
        cliente_.Close();
        if (existe) clientes_.insert(cod);
        return existe;
    }
    bool Produto(const QString& grupo, const QString& produto)
    {
        const QString chave = grupo + QLatin1Char('\n') + produto;
        if (produtos_.contains(chave)) return true;
        reabrir(produto_, {grupo, produto});
        const bool existe = !produto_.IsEmpty();
        produto_.Close();
        if (existe) produtos_.insert(chave);
        return existe;
    }

private:
    Consulta cliente_, produto_;
    QSet<int> clientes_;
    QSet<QString> produtos_;
};

// Why the items read in `itens` cannot make a sale; empty when they can.
QString motivoDosItens(db::Query& itens, Cadastros& cadastros)
{
    int n = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ++n;
        bool todosVazios = true;
        for (int i = 0; i < 6; ++i) todosVazios = todosVazios && vazio(itens.Fields(i));
        if (todosVazios) return QStringLiteral("item %1 sem dados").arg(n);
        const QString grupo = itens.Fields(0).AsString().trimmed(), produto = itens.Fields(1).AsString().trimmed();
        if (!cadastros.Produto(grupo, produto))
            return QStringLiteral("item %1: produto %2/%3 não cadastrado").arg(n).arg(grupo, produto);
        if (itens.Fields(3).AsCurrency() <= Currency())
            return QStringLiteral("item %1 com quantidade zero ou negativa").arg(n);
        if (itens.Fields(4).AsCurrency() < Currency() || itens.Fields(5).AsCurrency() < Currency())
            return QStringLiteral("item %1 com valor negativo").arg(n);
    }
    return {};
}

} // namespace

ResultadoImportacaoPilo ImportarPedidosPilo(db::Connection& c, const VendedorPilo& v, const QDate& dia,
                                            const std::function<void()>& porLinha)
{
    // Without the link an order could be imported twice: nothing is written.
    if (!c.TableExists(QStringLiteral("VENDAS_APP_PILO")))
        throw std::runtime_error(kSemTabelaDeVinculo.toStdString());
    Consulta pedidos(c, sql::kPedidosDoDia);
    Consulta itens(c, sql::kItensDoPedido);
    Consulta vinculo(c, sql::kVinculo);
    // Sales imported before the link existed: same customer, day and time, not
    // yet standing for another app order (an order without its pair of numbers
    // may also find the sale linked to it, with no pair, by an earlier search).
    Consulta antigaComPar(c, sql::kAntigaComPar);
    Consulta antigaSemPar(c, sql::kAntigaSemPar);
    Consulta insereVinculo(c, sql::kInserirVinculo);
    Consulta vinculoTomado(c, sql::kVinculoTomado);
    Consulta insereVenda(c, sql::kInserirVenda);
    Consulta itensDaVenda(c, sql::kItensDaVenda);
    Consulta apagaFat(c, sql::kApagarFaturamentos);
    Consulta insereFat(c, sql::kInserirFaturamento);
    Consulta editaItem(c, sql::kEditarItem);
    Consulta insereItem(c, sql::kInserirItem);
    Cadastros cadastros(c);
    const QDate hoje = QDate::currentDate();

    // Records the link of an app order; false when another workstation took
    // the pair or the sale first (the order's writes are then rolled back).
    const auto vincular = [&](const db::Value& app, const db::Value& crm, int numero) {
        try {
            executar(insereVinculo, {app, crm, numero});
            return true;
        } catch (const db::DbError&) {
            c.ExecuteDirect(QStringLiteral("ROLLBACK TO SAVEPOINT PEDIDO_PILO"));
            reabrir(vinculoTomado, {app, crm, numero});
            const bool tomado = !vinculoTomado.IsEmpty();
            vinculoTomado.Close();
            if (!tomado) throw;
            c.ExecuteDirect(QStringLiteral("RELEASE SAVEPOINT PEDIDO_PILO"));
            return false;
        }
    };

    return db::EmTransacao(c, [&] {
        ResultadoImportacaoPilo r;
        reabrir(pedidos, {v.codVendedor, dia});
        for (pedidos.First(); !pedidos.Eof(); pedidos.Next()) {
            const db::Value app = pedidos.Fields(4).AsValue();
            const db::Value crm = pedidos.Fields(5).AsValue();
            const bool temPar = !app.isNull() && !crm.isNull();
            reabrir(itens, {app, crm});
            Currency total;
            for (itens.First(); !itens.Eof(); itens.Next()) total += itens.Fields(5).AsCurrency();

            // No registered customer (0, 999999 or none): the seller stands in.
            const int clienteApp = pedidos.Fields(0).AsInteger();
            int cliente = clienteApp;
            QString nome = pedidos.Fields(1).AsString().trimmed();
            const bool semCadastro = clienteApp == 0 || clienteApp == 999999;
            if (semCadastro) {
                cliente = v.codVendedor;
                nome = v.vendedor;
            }
            const db::Value saida = pedidos.Fields(2).AsValue();
            const db::Value hora = pedidos.Fields(3).AsValue();

            // Imported before: by its link, else by customer, day, time and total in cents.
            if (temPar) {
                reabrir(vinculo, {app, crm});
                const bool vinculado = !vinculo.IsEmpty();
                vinculo.Close();
                if (vinculado) {
                    ++r.jaImportados;
                    continue;
                }
            }
            db::Query& antiga = temPar ? antigaComPar : antigaSemPar;
            reabrir(antiga, {cliente, saida, hora});
            int vendaAntiga = 0;
            for (antiga.First(); !antiga.Eof() && vendaAntiga == 0; antiga.Next())
                if (antiga.Fields(1).AsCurrency().toCents() == total.toCents()) vendaAntiga = antiga.Fields(0).AsInteger();
            antiga.Close();
            if (vendaAntiga != 0) {
                ++r.jaImportados;
                // From now on the link answers for it: that sale stands for this app order only.
                if (temPar) {
                    c.ExecuteDirect(QStringLiteral("SAVEPOINT PEDIDO_PILO"));
                    if (vincular(app, crm, vendaAntiga))
                        c.ExecuteDirect(QStringLiteral("RELEASE SAVEPOINT PEDIDO_PILO"));
                }
                continue;
            }

            // An order that cannot be right is refused before its first write.
            QString motivo;
            if (!semCadastro && !cadastros.Cliente(clienteApp))
                motivo = QStringLiteral("cliente %1 não cadastrado").arg(clienteApp);
            if (motivo.isEmpty()) motivo = motivoDosItens(itens, cadastros);
            if (!motivo.isEmpty()) {
                r.recusados << QStringLiteral("Pedido %1/%2 - %3: %4")
                                   .arg(app.toString(), crm.toString(), pedidos.Fields(1).AsString().trimmed(), motivo);
                continue;
            }

            if (porLinha) porLinha();
            c.ExecuteDirect(QStringLiteral("SAVEPOINT PEDIDO_PILO"));
            // The database numbers the sale; the insert hands the number back.
            reabrir(insereVenda, {cliente, nome, saida, hora, total});
            const int numero = insereVenda.Fields(0).AsInteger();
            insereVenda.Close();
            if (!vincular(app, crm, numero)) {
                ++r.pulados;
                continue;
            }
            executar(apagaFat, {numero});
            if (pedidos.Fields(6).AsString().trimmed() != QLatin1String("S"))
                executar(insereFat, {numero, cliente, v.codEmpresa, kObservacaoFat,
                                     CodigosCobranca(pedidos.Fields(7).AsString()), saida,
                                     pedidos.Fields(8).AsCurrency()});
            // A number without item rows takes the items straight; rows left under
            // it are taken line by line and rewritten.
            reabrir(itensDaVenda, {numero});
            const bool semItens = itensDaVenda.IsEmpty();
            itensDaVenda.Close();
            int linha = 0;
            for (itens.First(); !itens.Eof(); itens.Next()) {
                if (porLinha) porLinha();
                ++linha;
                const db::Value grupo = itens.Fields(0).AsValue(), produto = itens.Fields(1).AsValue();
                const db::Value descricao = itens.Fields(2).AsValue(), qtde = itens.Fields(3).AsValue();
                const db::Value unitario = itens.Fields(4).AsValue(), valor = itens.Fields(5).AsValue();
                if (!semItens) executar(editaItem, {descricao, qtde, unitario, valor, numero, linha, grupo, produto});
                if (semItens || editaItem.RowsAffected() == 0)
                    executar(insereItem, {numero, linha, grupo, produto, hoje, descricao, qtde, unitario, valor});
            }
            c.ExecuteDirect(QStringLiteral("RELEASE SAVEPOINT PEDIDO_PILO"));
            shell::ProximoNumeroVenda = numero;
            ++r.importados;
        }
        pedidos.Close();
        return r;
    });
}

} // namespace orlavo::entregas
