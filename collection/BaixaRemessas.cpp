#include "collection/BaixaRemessas.h"
#include "collection/BaixaRemessasSql.h"

#include "collection/ComandoCobranca.h"
#include "collection/JuntarRemessas.h"
#include "collection/RegistrosCobranca.h"
#include "db/Connection.h"
#include "db/EsperaBloqueio.h"
#include "db/GrupoGravacoes.h"
#include "db/Query.h"
#include "platform/Cp1252.h"
#include "platform/ui/TextReport.h"
#include "shell/Comum.h"
#include "shell/ModuloDados.h"
#include "platform/Regional.h"
#include "slips/model/DARoBanco.h"
#include "slips/model/DARoBoleto.h"
#include "platform/Excecao.h"
#include "slips/model/DARoTitulo.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace orlavo::cobranca {

namespace {

const QString kCR3 = QStringLiteral("\r\r\r");

// How long a paid title waits on a row another workstation is writing.
constexpr int kEsperaBloqueioSegundos = 5;

QString MensagemDe(const std::exception& e)
{
    if (const auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->message();
    return QString::fromUtf8(e.what());
}

QDate Dia(DateDays d) { return d.isNull() ? QDate() : d.toDate(); }

db::Value Data(const QDate& d) { return d.isValid() ? db::Value(d) : db::Value(); }

// Open transactions of one unit of work: rolled back unless committed.
// Inside a group of the run (every connection already in its transaction)
// the unit is the group's savepoint and this does nothing.
class Unidade {
public:
    // `esperaSegundos` above 0 bounds the wait on rows another connection holds.
    explicit Unidade(std::initializer_list<db::Connection*> conexoes, int esperaSegundos = 0) : conexoes_(conexoes)
    {
        if (std::all_of(conexoes_.begin(), conexoes_.end(), [](db::Connection* c) { return c->InTransaction(); })) {
            conexoes_.clear();
            return;
        }
        try {
            for (db::Connection* c : conexoes_) {
                if (esperaSegundos > 0)
                    db::IniciarTransacaoComEspera(*c, esperaSegundos);
                else
                    c->StartTransaction();
            }
        } catch (...) {
            Desfazer();
            throw;
        }
    }
    ~Unidade() { Desfazer(); }
    // Commits in the order given.
    void Confirmar()
    {
        for (db::Connection* c : conexoes_)
            c->Commit();
    }

private:
    void Desfazer()
    {
        for (db::Connection* c : conexoes_)
            if (c->InTransaction())
                c->Rollback();
    }
    std::vector<db::Connection*> conexoes_;
};

// A slip row of CtrlBoleto as the write-off needs it.
struct BoletoLido {
    int id = 0, venda = 0, empresa = 0;
    QString numeroFat, tipoEmissao, nossoNumero, pago;
};

std::vector<BoletoLido> LerBoletos(db::Query& q)
{
    std::vector<BoletoLido> r;
    const auto texto = [&](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName(QStringLiteral("IDPK")).AsInteger(),
                     q.FieldByName(QStringLiteral("NUMEROVENDA")).AsInteger(),
                     q.FieldByName(QStringLiteral("CODEMPRESA")).AsInteger(), texto("NUMEROFAT"),
                     texto("TIPOEMISSAO"), texto("NOSSONUMERO"), texto("PAGO")});
    return r;
}

// A title number as its digits without the leading zeros.
QString Algarismos(const QString& nossoNumero)
{
    QString d = shell::SomenteNumeros(nossoNumero);
    while (d.startsWith(u'0'))
        d.remove(0, 1);
    return d;
}

// Among the rows of one document number, the title's own slip: the row with
// its title number; else the newest row not yet paid (naoConfere set).
const BoletoLido& EscolherBoleto(const std::vector<BoletoLido>& linhas, const QString& nossoNumero, bool& naoConfere)
{
    naoConfere = false;
    if (linhas.size() == 1)
        return linhas.front();
    // Rows in order of issue (IDPK): the old slip of a re-issue comes first.
    const QString procurado = Algarismos(nossoNumero);
    if (!procurado.isEmpty())
        for (const BoletoLido& b : linhas)
            if (Algarismos(b.nossoNumero) == procurado)
                return b;
    naoConfere = true;
    for (auto it = linhas.rbegin(); it != linhas.rend(); ++it)
        if (it->pago != u"S")
            return *it;
    return linhas.back();
}

} // namespace

struct TBaixaRemessas::Comandos {
    explicit Comandos(db::Connection& m, db::Connection& v)
        : boletoPorFat(m, sql::kBoletoPorFat),
          boletoPorNossoNumero(m, sql::kBoletoPorNossoNumero),
          registroOnline(m, sql::kRegistroOnline),
          baixarOnline(m, sql::kBaixarOnline),
          venda(m, sql::kVenda),
          retornoExiste(m, sql::kRetornoExiste),
          retornoInserir(m, sql::kRetornoInserir),
          logExiste(m, sql::kLogExiste),
          logInserir(m, sql::kLogInserir),
          faturamentoDaParcela(m, sql::kFaturamentoDaParcela),
          faturamentoDaVenda(m, sql::kFaturamentoDaVenda),
          baixarFaturamento(m, sql::kBaixarFaturamento),
          baixarBoleto(m, sql::kBaixarBoleto),
          apagarPdf(m, sql::kApagarPdf),
          apagarTxt(m, sql::kApagarTxt),
          // Two titles without a title number are told apart by their document number.
          ocorrenciaExiste(m, sql::kOcorrenciaExiste),
          ocorrenciaInserir(m, sql::kOcorrenciaInserir),
          arquivoExiste(m, sql::kArquivoExiste),
          arquivoInserir(m, sql::kArquivoInserir),
          linhaPagaExiste(m, sql::kLinhaPagaExiste),
          linhaPagaInserir(m, sql::kLinhaPagaInserir),
          linhasPagasDoTitulo(m, sql::kLinhasPagasDoTitulo),
          linhasPagasAte(m, sql::kLinhasPagasAte),
          contaCorrente(v, sql::kContaCorrente),
          baixarContaCorrente(v, sql::kBaixarContaCorrente),
          faturamentoVesk(v, sql::kFaturamentoVesk),
          baixarFaturamentoVesk(v, sql::kBaixarFaturamentoVesk)
    {
    }
    Comando boletoPorFat, boletoPorNossoNumero, registroOnline, baixarOnline, venda, retornoExiste, retornoInserir,
        logExiste, logInserir, faturamentoDaParcela, faturamentoDaVenda, baixarFaturamento, baixarBoleto, apagarPdf,
        apagarTxt, ocorrenciaExiste, ocorrenciaInserir, arquivoExiste, arquivoInserir, linhaPagaExiste,
        linhaPagaInserir, linhasPagasDoTitulo, linhasPagasAte, contaCorrente, baixarContaCorrente, faturamentoVesk,
        baixarFaturamentoVesk;
};

// The values of a title the write-off uses, as read (texts without the
// blanks around them).
struct TBaixaRemessas::Titulo {
    QString codigo, descricao, nossoNumero, documento, nome;
    qint64 n = 0;   // the title number as an integer: the bank's leading zeros dropped
    QDate vencimento, processamento, ocorrencia, credito, baixa;
    Currency valorDocumento, valorRecebido, valorPago;
    QString motivos, descricoesMotivos;

    explicit Titulo(const TDARoTitulo& t)
        : codigo(t.OcorrenciaOriginal().CodigoBanco().trimmed()),
          descricao(t.OcorrenciaOriginal().Descricao().trimmed()),
          nossoNumero(t.NossoNumero().trimmed()),
          documento(t.NumeroDocumento().trimmed()),
          nome(t.Sacado().NomeSacado().trimmed()),
          vencimento(Dia(t.Vencimento())),
          processamento(Dia(t.DataProcessamento())),
          credito(Dia(t.DataCredito())),
          baixa(Dia(t.DataBaixa())),
          valorDocumento(t.ValorDocumento()),
          valorRecebido(t.ValorRecebido()),
          // Our own paid columns take what the payer paid when the layout gives
          // it (a bank fee is then no unpaid balance), else the amount received.
          valorPago(t.ValorPago().isZero() ? t.ValorRecebido() : t.ValorPago())
    {
        bool ok = false;
        n = nossoNumero.toLongLong(&ok);
        if (!ok)
            n = 0;
        // The occurrence's own date from the file, when the layout gives one,
        // keys the occurrence log: the processing moment alone would differ
        // on every run.
        ocorrencia = t.DataOcorrencia().isNull() ? processamento : Dia(t.DataOcorrencia());
        QStringList codigos, descricoes;
        for (const QString& m : t.MotivoRejeicaoComando())
            if (!m.trimmed().isEmpty())
                codigos << m.trimmed();
        for (const QString& d : t.DescricaoMotivoRejeicaoComando())
            if (!d.trimmed().isEmpty())
                descricoes << d.trimmed();
        motivos = codigos.join(u',');
        descricoesMotivos = descricoes.join(QStringLiteral(" | "));
    }
    QString numero() const { return QString::number(n); }
    // The title the paid lines are summed over: its number without the
    // bank's zeros, else as in the file, else its document number.
    QString TituloDasLinhas() const
    {
        if (n != 0)
            return numero();
        return nossoNumero.isEmpty() ? documento : nossoNumero;
    }
    // What tells one paid line of a title from another: its dates and amounts.
    QString ChaveDaLinha() const
    {
        const auto d = [](const QDate& x) { return x.isValid() ? x.toString(Qt::ISODate) : QStringLiteral("-"); };
        return QStringList{d(ocorrencia), d(credito), QString::number(valorRecebido.raw()),
                           QString::number(valorPago.raw())}
            .join(u'|');
    }
    // Every value read from the detail: two details that give the same are
    // the same line of the bank repeated (a partial payment differs in its
    // amounts). The record's sequence number is not read, so it plays no part.
    QString Chave() const
    {
        const auto d = [](const QDate& x) { return x.isValid() ? x.toString(Qt::ISODate) : QString(); };
        const auto v = [](Currency c) { return QString::number(c.raw()); };
        return QStringList{codigo, descricao, nossoNumero, documento, nome, d(vencimento), d(processamento),
                           d(ocorrencia), d(credito), d(baixa), v(valorDocumento), v(valorRecebido), v(valorPago),
                           motivos, descricoesMotivos}
            .join(QChar(0x1F));
    }
};

TBaixaRemessas::TBaixaRemessas(db::Connection& principal, db::Connection& vesk, db::Connection* local,
                               TDARoBoleto& boleto, ui::TextReport& impressora)
    : principal_(principal), vesk_(vesk), local_(local), boleto_(boleto), relatorio_(impressora)
{
}

TBaixaRemessas::~TBaixaRemessas() = default;

QStringList TBaixaRemessas::Empresas() { return EmpresasVesk(vesk_); }

std::optional<int> TBaixaRemessas::CodigoEmpresa(const QString& item)
{
    bool ok = false;
    const int cod = item.section(u'-', 0, 0).trimmed().toInt(&ok);
    return ok ? std::optional<int>(cod) : std::nullopt;
}

QStringList TBaixaRemessas::Bancos(int codEmpresa)
{
    db::Query q(&vesk_);
    q.SQL().Add(QStringLiteral("SELECT NUMBANCO FROM ConfigBoletos WHERE CODEMPRESA = :Par0 ORDER BY IDPK+0"));
    q.Params(0).AsInteger(codEmpresa);
    q.Open();
    QStringList bancos;
    for (q.First(); !q.Eof(); q.Next())
        bancos << q.FieldByName(QStringLiteral("NUMBANCO")).AsString().trimmed();
    return bancos;
}

QStringList TBaixaRemessas::Contas(int codEmpresa, const QString& numBanco)
{
    db::Query q(&vesk_);
    q.SQL().Add(QStringLiteral("SELECT NUMBANCO, CONTACORRENTE FROM ConfigBoletos WHERE CODEMPRESA = :Par0 "
                               "ORDER BY IDPK+0"));
    q.Params(0).AsInteger(codEmpresa);
    q.Open();
    QStringList contas;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("NUMBANCO")).AsString().trimmed() != numBanco.trimmed())
            continue;
        const QString conta = q.FieldByName(QStringLiteral("CONTACORRENTE")).AsString().trimmed();
        if (!contas.contains(conta))
            contas << conta;
    }
    return contas;
}

QString TBaixaRemessas::Conferir(const QString& empresa, const QString& numBanco, const QString& conta,
                                 int& idConfiguracao)
{
    idConfiguracao = 0;
    const std::optional<int> cod = CodigoEmpresa(empresa);
    if (empresa.trimmed().isEmpty() || !cod)
        return QStringLiteral("É necessário selecionar a empresa!");
    if (numBanco.trimmed().isEmpty() || conta.trimmed().isEmpty())
        return QStringLiteral("É necessário selecionar o banco e a conta corrente!");
    db::Query q(&vesk_);
    q.SQL().Add(QStringLiteral("SELECT IDPK, NUMBANCO, CONTACORRENTE FROM ConfigBoletos WHERE CODEMPRESA = :Par0 "
                               "ORDER BY IDPK+0"));
    q.Params(0).AsInteger(*cod);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName(QStringLiteral("NUMBANCO")).AsString().trimmed() == numBanco.trimmed()
            && q.FieldByName(QStringLiteral("CONTACORRENTE")).AsString().trimmed() == conta.trimmed()) {
            idConfiguracao = q.FieldByName(QStringLiteral("IDPK")).AsInteger();
            return {};
        }
    }
    return QStringLiteral("Banco e conta corrente não cadastrados!");
}

db::GrupoGravacoes TBaixaRemessas::GrupoDaBaixa()
{
    // Every title (paid or an occurrence) is a savepoint of its group; the
    // group commits Vesk first. A row another workstation holds is waited
    // for a few seconds only.
    return db::GrupoGravacoes({&vesk_, &principal_}, kEsperaBloqueioSegundos);
}

void TBaixaRemessas::Gravou(const char* passo)
{
    if (AposGravar)
        AposGravar(QString::fromLatin1(passo));
}

void TBaixaRemessas::Preparar(int idConfiguracao, const QString& arquivo)
{
    db::Query config(&vesk_);
    config.SQL().Add(QStringLiteral("SELECT * FROM ConfigBoletos WHERE IDPK = :Par0"));
    config.Params(0).AsInteger(idConfiguracao);
    config.Open();
    if (config.IsEmpty())
        throw Exception(QStringLiteral("Banco e conta corrente não cadastrados!"));
    codEmpresa_ = config.FieldByName(QStringLiteral("CODEMPRESA")).AsInteger();

    // The paid lines' own table, made by the start's set-up on a database
    // that lacked it; made here when this database was never started.
    if (!principal_.TableExists(QStringLiteral("BAIXA_RETORNO_PAGOS")))
        shell::CriarTabelasProprias(principal_);
    if (!principal_.TableExists(QStringLiteral("BAIXA_RETORNO_PAGOS")))
        throw Exception(QStringLiteral("A tabela BAIXA_RETORNO_PAGOS não pôde ser criada no banco de dados principal."));

    boleto_.ListadeBoletos().Clear();
    // The layout of a return comes from the file itself.
    ConfigurarBancoRetorno(boleto_, config);
    ConfigurarCedenteRemessa(boleto_, config, nullptr);

    const QFileInfo info(arquivo);
    nomeArquivo_ = info.fileName();
    boleto_.SetDirArqRetorno(info.absolutePath());
    boleto_.SetNomeArqRetorno(nomeArquivo_);
    // A reader stopped by a damaged line leaves the damage recorded: the
    // file is refused naming it, as any other damage.
    try {
        boleto_.LerRetorno();
    } catch (const std::exception&) {
        if (boleto_.DanosRetorno().empty())
            throw;
    }

    // A damaged file is refused before anything is written.
    const std::vector<TDARoDanoRetorno>& danos = boleto_.DanosRetorno();
    if (!danos.empty()) {
        const TDARoDanoRetorno& d = danos.front();
        const QString onde = d.Linha > 0 ? QStringLiteral("linha %1").arg(d.Linha) : QStringLiteral("linha desconhecida");
        throw Exception(QStringLiteral("Arquivo de retorno danificado (%1, %2: %3). Nenhum boleto foi baixado.")
                            .arg(onde, d.Campo, d.Motivo));
    }
    if (!boleto_.TrailerRetorno().Presente)
        throw Exception(QStringLiteral("Arquivo de retorno incompleto: falta o trailer do arquivo. "
                                       "Nenhum boleto foi baixado."));
}

ResultadoBaixaRemessas TBaixaRemessas::Executar(const QString& empresa, int idConfiguracao, const QString& arquivo)
{
    ResultadoBaixaRemessas r;
    try {
        Preparar(idConfiguracao, arquivo);
        if (!sql_)
            sql_ = std::make_unique<Comandos>(principal_, vesk_);

        // The unified returns list starts again once the file was read.
        if (local_ && local_->TableExists(QStringLiteral("Pagamentos")))
            local_->ExecuteDirect(QStringLiteral("DELETE FROM Pagamentos"));

        const TDARoTrailerRetorno& trailer = boleto_.TrailerRetorno();
        // A trailer that gives no count (blank) is not a disagreement.
        if (trailer.RegistrosInformados >= 0 && !trailer.ContagemConfere())
            r.avisoTrailer = QStringLiteral("ATENCAO: o trailer do arquivo informa %1 registros, mas o arquivo tem %2.")
                                 .arg(trailer.RegistrosInformados)
                                 .arg(trailer.RegistrosArquivo);

        relatorio_.Abrir(empresa);
        const TListadeBoletos& lista = boleto_.ListadeBoletos();
        r.titulosLidos = lista.Count();
        int feitos = 0;
        QSet<QString> lidos;
        db::GrupoGravacoes grupo = GrupoDaBaixa();
        for (const TDARoTitulo& titulo : lista) {
            const Titulo t(titulo);
            const QString chave = t.Chave();
            if (lidos.contains(chave)) {
                // The same detail again: written, printed and counted once.
                ++r.repetidos;
            } else {
                lidos.insert(chave);
                grupo.Unidade([&] {
                    if (t.codigo == u"06")
                        Pago(t, r);
                    else
                        Ocorrencia(t, r);
                });
            }
            if (AoProgredir)
                AoProgredir(++feitos, r.titulosLidos);
        }
        grupo.Confirmar();
        Arquivar(arquivo);

        relatorio_.Total(r.total);
        if (!r.avisoTrailer.isEmpty())
            relatorio_.Aviso(r.avisoTrailer);
        relatorio_.OutrasOcorrencias(r.outrasOcorrencias);
        relatorio_.Rejeitados(r.rejeitados);
        relatorio_.PagosSemBoleto(r.semBoleto);
        relatorio_.FaturamentoAmbiguo(r.faturamentoAmbiguo);
        relatorio_.SemFaturamentoDaEmpresa(r.semFaturamentoVesk);
        // A paid title without its amount is on the report even when nothing was paid.
        if (r.total > Currency() || r.semValorRecebido > 0) {
            relatorio_.Concluir();
            r.relatorioImpresso = true;
        } else {
            relatorio_.Descartar();
        }
        r.mensagem = r.total > Currency() ? QStringLiteral("Retorno recebido com sucesso!")
                                          : QStringLiteral("NENHUM boleto foi pago!");
        if (r.semValorRecebido > 0)
            r.mensagem += QStringLiteral(", %1 título(s) pago(s) sem valor recebido não foram baixados "
                                         "(veja o relatório).")
                              .arg(r.semValorRecebido);
        if (!r.semFaturamentoVesk.empty()) {
            if (r.mensagem.endsWith(u'.'))
                r.mensagem.chop(1);
            r.mensagem += QStringLiteral(", %1 título(s) sem faturamento desta empresa no Vesk (veja o relatório).")
                              .arg(r.semFaturamentoVesk.size());
        }
        return r;
    } catch (const std::exception& e) {
        if (relatorio_.Aberto())
            relatorio_.Descartar();
        throw Exception(QStringLiteral("Erro ao baixar remessas! ") + kCR3 + MensagemDe(e));
    }
}

void TBaixaRemessas::Ocorrencia(const Titulo& t, ResultadoBaixaRemessas& r)
{
    Comandos& s = *sql_;
    Unidade unidade({&principal_});
    if (!s.ocorrenciaExiste.Existe(
            {codEmpresa_, nomeArquivo_, t.nossoNumero, t.codigo, Data(t.ocorrencia), t.documento})) {
        s.ocorrenciaInserir.Executar({codEmpresa_, QDateTime::currentDateTime(), nomeArquivo_, t.documento,
                                      t.nossoNumero, t.nome, Data(t.vencimento), Data(t.ocorrencia), Data(t.credito),
                                      t.valorDocumento, t.valorRecebido, t.codigo, t.descricao, t.motivos,
                                      t.descricoesMotivos, QStringLiteral("N")});
    }
    unidade.Confirmar();
    const OcorrenciaRetorno o{t.nome, t.documento, t.nossoNumero, t.codigo, t.descricao, t.motivos,
                              t.descricoesMotivos};
    if (t.codigo == u"03")
        r.rejeitados.push_back(o);
    else
        r.outrasOcorrencias.push_back(o);
}

// The write-off of one paid title, step by step: what the steps found is
// kept here for the steps after them.
struct TBaixaRemessas::Pagamento {
    Pagamento(TBaixaRemessas& baixa, Comandos& s, const Titulo& t, ResultadoBaixaRemessas& r)
        : baixa(baixa), s(s), t(t), r(r)
    {
    }
    TBaixaRemessas& baixa;
    Comandos& s;
    const Titulo& t;
    ResultadoBaixaRemessas& r;
    // The slip found.
    int idBoleto = 0;
    int numeroVenda = 0;
    int empresaBoleto = 0;
    QString parcela;
    bool online = false;
    // The sums over the title's recorded lines.
    Currency somaRecebido, somaPago;
    QDate credito;
    bool outraLinha = false;

    // A row of the run's company with `valor`, or null.
    db::Query* Buscar(Comando& c, const QString& valor) const
    {
        if (valor.isEmpty())
            return nullptr;
        db::Query& q = c.Abrir({baixa.codEmpresa_, valor});
        return q.IsEmpty() ? nullptr : &q;
    }

    void ListarUmaVez(std::vector<TituloPendente>& lista) const
    {
        for (const TituloPendente& p : lista)
            if (p.nossoNumero == t.nossoNumero && p.documento == t.documento)
                return;
        lista.push_back({t.nome, t.documento, t.nossoNumero, t.valorRecebido});
    }

    // Paid without the amount received (blank or zero): nothing is written;
    // the title is listed for the operator to see.
    bool SemValorRecebido() const
    {
        if (!t.valorRecebido.isZero())
            return false;
        r.outrasOcorrencias.push_back({t.nome, t.documento, t.nossoNumero, t.codigo,
                                       QStringLiteral("Valor recebido ausente"), t.motivos, t.descricoesMotivos});
        ++r.semValorRecebido;
        return true;
    }

    // 2. The slip, always within the run's company: by document number, else
    // by the title number as in the file, else by the number without its
    // zeros. Nothing is written for a paid title that matches no slip; it is
    // listed on the report in a section of its own (false).
    bool AcharBoleto(bool& naoConfere)
    {
        std::vector<BoletoLido> achados;
        if (db::Query* q = Buscar(s.boletoPorFat, t.documento))
            achados = LerBoletos(*q);
        const bool pelaFatura = !achados.empty();
        if (achados.empty())
            if (db::Query* q = Buscar(s.boletoPorNossoNumero, t.nossoNumero))
                achados = LerBoletos(*q);
        if (achados.empty() && t.n != 0)
            if (db::Query* q = Buscar(s.boletoPorNossoNumero, t.numero()))
                achados = LerBoletos(*q);
        if (achados.empty()) {
            r.semBoleto.push_back({t.nome, t.documento, t.nossoNumero, t.valorRecebido});
            return false;
        }
        naoConfere = false;
        const BoletoLido b = pelaFatura ? EscolherBoleto(achados, t.nossoNumero, naoConfere) : achados.front();
        idBoleto = b.id;
        numeroVenda = b.venda;
        empresaBoleto = b.empresa;
        parcela = b.numeroFat;
        online = b.tipoEmissao.toUpper() == u"APIWS";
        return true;
    }

    // 3. The title's report line.
    void LinhaDoRelatorio(bool naoConfere) const
    {
        baixa.relatorio_.LinhaPaga(t.nome, t.documento, t.vencimento, t.credito, t.valorRecebido);
        if (naoConfere)
            baixa.relatorio_.Observacao(
                QStringLiteral("Boleto escolhido pela fatura: nosso número do arquivo não confere"));
    }

    // This line of the title, recorded once: the same line again, in this
    // file or an earlier one, adds nothing to the sums. Every amount written
    // is the sum over the title's recorded lines; the payment date is the
    // latest credit.
    void RegistrarLinha()
    {
        const int codEmpresa = baixa.codEmpresa_;
        const QString titulo = t.TituloDasLinhas();
        const QString chave = t.ChaveDaLinha();
        if (!s.linhaPagaExiste.Existe({codEmpresa, titulo, chave})) {
            s.linhaPagaInserir.Executar({codEmpresa, titulo, t.documento, Data(t.ocorrencia), Data(t.credito),
                                         t.valorRecebido, t.valorPago, baixa.nomeArquivo_,
                                         QDateTime::currentDateTime(), chave});
            baixa.Gravou("BAIXA_RETORNO_PAGOS");
        }
        const int idLinha =
            s.linhaPagaExiste.Abrir({codEmpresa, titulo, chave}).FieldByName(QStringLiteral("IDPK")).AsInteger();
        db::Query& somas = s.linhasPagasDoTitulo.Abrir({codEmpresa, titulo});
        const int linhas = somas.FieldByName(QStringLiteral("LINHAS")).AsInteger();
        somaRecebido = somas.FieldByName(QStringLiteral("RECEBIDO")).AsCurrency();
        somaPago = somas.FieldByName(QStringLiteral("PAGO")).AsCurrency();
        const db::Field& ultimo = somas.FieldByName(QStringLiteral("CREDITO"));
        credito = ultimo.IsNull() ? t.credito : ultimo.AsDate();
        // Another recorded line of the title marked its rows paid: they take
        // the new sums all the same.
        outraLinha = linhas > 1;
        // The line whose sum (the title's recorded lines up to it) passes
        // the face value is followed by a note; the same on every run.
        if (!t.valorDocumento.isZero()) {
            const Currency ate = s.linhasPagasAte.Abrir({codEmpresa, titulo, idLinha})
                                     .FieldByName(QStringLiteral("PAGO"))
                                     .AsCurrency();
            if (ate > t.valorDocumento)
                baixa.relatorio_.Observacao(QStringLiteral("Pago acima do valor do título: R$ %1 de R$ %2")
                                                .arg(regional::formatNumber(ate, 2),
                                                     regional::formatNumber(t.valorDocumento, 2)));
        }
    }

    // 4. Online registration.
    void BaixarRegistroOnline()
    {
        if (!online)
            return;
        db::Query* reg = Buscar(s.registroOnline, t.numero());
        if (!reg)
            reg = Buscar(s.registroOnline, t.nossoNumero);
        if (!reg)
            return;
        reg->First();
        if (outraLinha || reg->FieldByName(QStringLiteral("ATIVO")).AsString().trimmed() != u"N") {
            const int id = reg->FieldByName(QStringLiteral("ID")).AsInteger();
            s.baixarOnline.Executar({QStringLiteral("N"), Data(t.baixa), Data(credito), somaPago, Data(credito),
                                     somaRecebido, id});
            baixa.Gravou("BoletosAPIWS");
        }
    }

    // 5. Vesk's receivable, written off once (a title number that is not a
    // number matches none).
    void BaixarContaCorrente()
    {
        db::Query* conta = t.n != 0 ? Buscar(s.contaCorrente, t.numero()) : nullptr;
        if (!conta)
            return;
        conta->First();
        if (outraLinha || conta->FieldByName(QStringLiteral("PAGO")).AsString().trimmed() == u"N") {
            const QDate vencto = conta->FieldByName(QStringLiteral("DATAVENCTO")).AsDate();
            const QString historico = vencto == credito  ? QStringLiteral("PAGO NO VENCTO")
                                      : vencto > credito ? QStringLiteral("PAGTO ANTECIPADO")
                                                         : QStringLiteral("PAGO ATRASADO");
            const int id = conta->FieldByName(QStringLiteral("IDPK")).AsInteger();
            s.baixarContaCorrente.Executar({historico, Data(credito), somaRecebido, QStringLiteral("S"),
                                            QStringLiteral("S"), id});
            baixa.Gravou("ContaCorrente");
        }
    }

    // 6. Vesk's billing row: among the rows of the document number, the
    // first whose sale belongs to the run's company. When there are rows but
    // none of the company nothing is written there (a row of another company
    // is never taken) and the title is listed.
    void BaixarFaturamentoVesk()
    {
        const QString numeroFatVesk = shell::RemoverPontuacao(t.documento);
        std::vector<int> daEmpresa;
        bool algumaLinha = false;
        if (!numeroFatVesk.isEmpty()) {
            db::Query& fat = s.faturamentoVesk.Abrir({numeroFatVesk});
            for (fat.First(); !fat.Eof(); fat.Next()) {
                algumaLinha = true;
                const db::Field& emp = fat.FieldByName(QStringLiteral("CODEMPRESA"));
                if (!emp.IsNull() && emp.AsInteger() == baixa.codEmpresa_)
                    daEmpresa.push_back(fat.FieldByName(QStringLiteral("IDPK")).AsInteger());
            }
        }
        if (daEmpresa.empty()) {
            if (algumaLinha)
                ListarUmaVez(r.semFaturamentoVesk);
        } else {
            if (daEmpresa.size() > 1)
                ListarUmaVez(r.faturamentoAmbiguo);
            s.baixarFaturamentoVesk.Executar(
                {QStringLiteral("BP"), Data(credito), somaRecebido, QStringLiteral("S"), daEmpresa.front()});
            baixa.Gravou("CtrlFaturamentoVesk");
        }
    }

    // 7. Logs, once per sale and company.
    void GravarLogs()
    {
        const int codEmpresa = baixa.codEmpresa_;
        db::Query& venda = s.venda.Abrir({numeroVenda});
        if (venda.IsEmpty())
            return;
        const int numeroCli = venda.FieldByName(QStringLiteral("NUMEROCLI")).AsInteger();
        if (!s.retornoExiste.Existe({numeroVenda, codEmpresa})) {
            s.retornoInserir.Executar({numeroVenda, codEmpresa, numeroCli, t.nome, static_cast<long long>(t.n),
                                       Data(t.vencimento), Data(t.credito), t.valorRecebido});
            baixa.Gravou("RetornoRemessa");
        }
        if (!s.logExiste.Existe({numeroVenda, codEmpresa})) {
            s.logInserir.Executar({QDateTime::currentDateTime(), baixa.nomeArquivo_, numeroVenda, codEmpresa,
                                   numeroCli, t.nome, t.numero(), t.numero(), Data(t.vencimento), Data(t.credito),
                                   t.valorRecebido, QStringLiteral("PROCESSADO"),
                                   QStringLiteral("Título baixado pelo arquivo de retorno")});
            baixa.Gravou("RetornoRemessaLog");
        }
    }

    // 8. The application's billing row of this installment, else the sale's first.
    void BaixarFaturamento()
    {
        db::Query* fat = &s.faturamentoDaParcela.Abrir({numeroVenda, parcela});
        if (fat->IsEmpty())
            fat = &s.faturamentoDaVenda.Abrir({numeroVenda});
        if (fat->IsEmpty())
            return;
        fat->First();
        if (outraLinha || fat->FieldByName(QStringLiteral("PAGO")).AsString().trimmed() != u"S") {
            const int id = fat->FieldByName(QStringLiteral("IDPK")).AsInteger();
            s.baixarFaturamento.Executar({Data(credito), somaPago, QStringLiteral("S"),
                                          QStringLiteral("BAIXA AUT. CNAB"),
                                          QStringLiteral("Registro editado pelo CRM - ") + QString::fromLatin1(kTelaBaixaRemessas),
                                          id});
            baixa.Gravou("CtrlFaturamento");
        }
    }

    // 9. The slip.
    void BaixarBoleto()
    {
        s.baixarBoleto.Executar({Data(credito), somaPago, QStringLiteral("S"), idBoleto});
        baixa.Gravou("CtrlBoleto");
    }

    // 10. The stored PDF and remittance text of this installment only.
    void ApagarArquivos()
    {
        s.apagarPdf.Executar({numeroVenda, empresaBoleto, parcela});
        s.apagarTxt.Executar({numeroVenda, empresaBoleto, parcela});
        baixa.Gravou("Arquivos");
    }
};

void TBaixaRemessas::Pago(const Titulo& t, ResultadoBaixaRemessas& r)
{
    Pagamento p(*this, *sql_, t, r);
    if (p.SemValorRecebido())
        return;
    // 1. The total counts every paid title with its amount.
    r.total += t.valorRecebido;

    // One transaction on each database for the whole title, its look-ups
    // included; Vesk is committed first. A row another workstation holds is
    // waited for a few seconds only.
    Unidade unidade({&vesk_, &principal_}, kEsperaBloqueioSegundos);

    bool naoConfere = false;
    if (!p.AcharBoleto(naoConfere))
        return;
    p.LinhaDoRelatorio(naoConfere);

    // A row another workstation is writing (the same file taken at once):
    // this title is rolled back and the run stops; the titles before it
    // stay done and a second run completes the file.
    try {
        p.RegistrarLinha();
        p.BaixarRegistroOnline();
        p.BaixarContaCorrente();
        p.BaixarFaturamentoVesk();
        p.GravarLogs();
        p.BaixarFaturamento();
        p.BaixarBoleto();
        p.ApagarArquivos();
    } catch (const std::exception& e) {
        // A line another workstation recorded first fails its unique key.
        const bool mesmaLinha = QString::fromUtf8(e.what()).contains(QLatin1String("UQ_BAIXA_RETORNO_PAGOS"));
        if (!db::ConflitoDeBloqueio(e) && !mesmaLinha)
            throw;
        throw Exception(QStringLiteral("Outro computador está gravando os mesmos registros (venda %1). Os títulos "
                                       "anteriores foram baixados; processe o arquivo novamente em instantes.")
                            .arg(p.numeroVenda));
    }

    unidade.Confirmar();
    ++r.pagosBaixados;
}

void TBaixaRemessas::Arquivar(const QString& caminho)
{
    Comandos& s = *sql_;
    Unidade unidade({&principal_});
    if (s.arquivoExiste.Existe({nomeArquivo_, codEmpresa_}))
        return;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Arquivo não encontrado: ") + caminho);
    const QString conteudo = LoadTextLines(f.readAll()).join(QStringLiteral("\r\n"));
    s.arquivoInserir.Executar({codEmpresa_, QDateTime::currentDateTime(), nomeArquivo_, conteudo});
    unidade.Confirmar();
}

} // namespace orlavo::cobranca
