#include "slips/model/DARoBoleto.h"

#include "platform/Cp1252.h"
#include "platform/SlipText.h"
#include "slips/model/DARoBancoRegistro.h"
#include "slips/model/DARoBoletoWSDispatcher.h"
#include "slips/model/DARoCodigoBarras.h"
#include "slips/model/DARoExcecao.h"
#include "slips/model/DARoReservaTextos.h"
#include "slips/model/DARoSaidaRemessa.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace orlavo {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString MensagemDe(const std::exception& e)
{
    if (const auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->message();
    return QString::fromUtf8(e.what());
}

} // namespace

TDARoBoleto::TDARoBoleto()
    : fListadeBoletos(std::make_unique<TListadeBoletos>()),
      fListaConsultaRetornoWeb(std::make_unique<TListaDARoBoletoRetornoWS>())
{
    fBanco = std::make_unique<TDARoBanco>(*this);
    fCedente = std::make_unique<TDARoCedente>(*this);
    fConfiguracoes = std::make_unique<TConfiguracoes>(*this);
}

TDARoBoleto::~TDARoBoleto()
{
    DesligarImpressaoEMail();
    fListadeBoletos.reset();
    fCedente.reset();
    fBanco.reset();
    fConfiguracoes.reset();
    fListaConsultaRetornoWeb.reset();
}

namespace {

// The component whose list the return reading on this thread is replacing.
constinit thread_local const TDARoBoleto* tlsListaSubstituida = nullptr;

} // namespace

void TDARoBoleto::FixarLocalPagamentoDosTitulos()
{
    if (!fListadeBoletos || !fBanco || fListadeBoletos->IsEmpty() || tlsListaSubstituida == this)
        return;
    const QString doBanco = fBanco->LocalPagamentoDosTitulos();
    for (int i = 0; i < fListadeBoletos->Count(); ++i)
        (*fListadeBoletos)[i].FixarLocalPagamento(doBanco);
}

TDARoTitulo& TDARoBoleto::CriarTituloNaLista()
{
    std::unique_ptr<TDARoTitulo> novo;
    if (fTitulosSubstituidos.empty()) {
        novo = std::make_unique<TDARoTitulo>(*this);
    } else {
        novo = TDARoTitulo::Reaproveitar(std::move(fTitulosSubstituidos.back()));
        fTitulosSubstituidos.pop_back();
        const std::size_t n = fTitulosSubstituidos.size();
        if (n >= 4)
            fTitulosSubstituidos[n - 4]->Antecipar();
    }
    const int indice = fListadeBoletos->Add(std::move(novo));
    if (TDARoConferenciaRetorno* c = TDARoConferenciaRetorno::Atual())
        c->TituloCriado(indice);
    return fListadeBoletos->GetObject(indice);
}

TDARoBoletoRetornoWS& TDARoBoleto::CriarRetornoWebNaLista()
{
    return fListaConsultaRetornoWeb->GetObject(
        fListaConsultaRetornoWeb->Add(std::make_unique<TDARoBoletoRetornoWS>()));
}

TDARoBoletoRetornoWS& TDARoBoleto::GetListaRetornoWeb(int Indice)
{
    return fListadeBoletos->GetObject(Indice).RetornoWeb();
}

void TDARoBoleto::ChecarDadosObrigatorios()
{
    EhObrigatorioNomeBeneficiario();
    EhObrigatorioConta();
    EhObrigatorioContaDV();
    EhObrigatorioAgencia();
    EhObrigatorioAgenciaDV();
}

void TDARoBoleto::EhObrigatorioNomeBeneficiario() { fBanco->BancoClass().EhObrigatorioNomeBeneficiario(); }
void TDARoBoleto::EhObrigatorioConta() { fBanco->BancoClass().EhObrigatorioConta(); }
void TDARoBoleto::EhObrigatorioContaDV() { fBanco->BancoClass().EhObrigatorioContaDV(); }
void TDARoBoleto::EhObrigatorioAgencia() { fBanco->BancoClass().EhObrigatorioAgencia(); }
void TDARoBoleto::EhObrigatorioAgenciaDV() { fBanco->BancoClass().EhObrigatorioAgenciaDV(); }
void TDARoBoleto::NaoPermiteFiltroWSNenhum() { fBanco->BancoClass().NaoPermiteFiltroWSNenhum(); }

namespace {

// The checks and the file's name, decided before any record is built.
QString PrepararRemessa(TDARoBoleto& boleto, int NumeroRemessa)
{
    if (boleto.ListadeBoletos().IsEmpty())
        throw EDARoBoleto(QStringLiteral("Lista de Boletos está vazia"));
    boleto.ChecarDadosObrigatorios();

    TDARoBanco& banco = boleto.Banco();
    // Bank 77 names its files by its own rule, from the file number.
    if (banco.Numero() == 77) {
        boleto.SetNumeroArquivo(NumeroRemessa);
        boleto.SetNomeArqRemessa(QString());
    }

    // Without a folder a given name stays relative instead of pointing at the
    // file-system root.
    if (boleto.NomeArqRemessa().isEmpty())
        return banco.CalcularNomeArquivoRemessa();
    if (boleto.DirArqRemessa().isEmpty())
        return boleto.NomeArqRemessa();
    return boleto.DirArqRemessa() + u'/' + boleto.NomeArqRemessa();
}

// Every record of the remittance, as the bank builds them, into `saida`.
void MontarRemessa(TDARoBoleto& boleto, int NumeroRemessa, TDARoSaidaRemessa& saida)
{
    TDARoBancoClass& banco = boleto.Banco().BancoClass();
    if (boleto.LayoutRemessa() == c240)
        banco.GerarRemessa240(NumeroRemessa, saida);
    else
        banco.GerarRemessa400(NumeroRemessa, saida);
}

} // namespace

QString TDARoBoleto::GerarRemessaStream(int NumeroRemessa, QIODevice& Stream)
{
    const QString nome = PrepararRemessa(*this, NumeroRemessa);
    // The blocks are kept until every record is built, so that a record that
    // fails its check leaves nothing written to the stream.
    QList<QByteArray> blocos;
    TDARoSaidaRemessa saida(RemoveAcentosArqRemessa(), [&](const QByteArray& bloco) {
        blocos.append(bloco);
        return true;
    });
    MontarRemessa(*this, NumeroRemessa, saida);
    saida.Terminar();
    for (const QByteArray& bloco : blocos)
        if (Stream.write(bloco) != bloco.size())
            throw EDARoBoleto(QStringLiteral("Falha ao gravar a remessa: %1").arg(Stream.errorString()));
    return nome;
}

QString TDARoBoleto::GerarRemessa(int NumeroRemessa)
{
    if (fListadeBoletos->IsEmpty())
        throw EDARoBoleto(QStringLiteral("Lista de Boletos está vazia"));
    ChecarDadosObrigatorios();

    const QString dir = DirArqRemessa();
    if (!QDir(dir).exists())
        QDir().mkpath(dir);
    if (!QDir(dir).exists())
        throw EDARoBoleto(QStringLiteral("Diretório inválido:") + kCRLF + dir);

    const QString nome = PrepararRemessa(*this, NumeroRemessa);
    // Written to a temporary file beside it as the records are built, and
    // renamed over it only once complete: a failure leaves neither a file nor
    // a temporary. A file that cannot be written still has every record built,
    // so a record that fails its check is what is reported.
    std::optional<QSaveFile> arquivo;
    bool gravado = false;
    if (!nome.isEmpty()) {
        arquivo.emplace(nome);
        gravado = arquivo->open(QIODevice::WriteOnly);
    }
    TDARoSaidaRemessa saida(RemoveAcentosArqRemessa(), [&](const QByteArray& bloco) {
        return gravado = gravado && arquivo->write(bloco) == bloco.size();
    });
    MontarRemessa(*this, NumeroRemessa, saida);
    saida.Terminar();
    if (arquivo && (!gravado || !arquivo->commit()))
        throw EDARoBoleto(QStringLiteral("Falha ao gravar o arquivo de remessa:") + kCRLF + nome);
    return nome;
}

void TDARoBoleto::LerRetorno(QIODevice* AStream)
{
    fDanosRetorno.clear();
    fTrailerRetorno = {};
    // The previous titles leave the list once the file is open and checked,
    // just before the new ones are made; a failure before that empties the
    // list as well.
    struct Esvaziar {
        TListadeBoletos& lista;
        bool feito = false;
        ~Esvaziar()
        {
            if (!feito)
                lista.Clear();
        }
    } esvaziar{*fListadeBoletos};

    QString origem;
    TDARoLinhasRetorno linhas;
    // Decoded by byte-order mark, else Windows-1252; a first line that is
    // neither 240 nor 400 characters is re-read as UTF-8. The file is read
    // through a bounded block and stays open while its lines are read.
    QFile arquivo;
    if (AStream) {
        origem = QStringLiteral("Stream de Retorno");
        AStream->seek(0);
        linhas = TDARoLinhasRetorno::DoArquivo(*AStream);
    } else {
        if (NomeArqRetorno().isEmpty())
            throw EDARoBoleto(QStringLiteral("NomeArqRetorno deve ser informado."));
        QString caminho = NomeArqRetorno();
        if (!QFileInfo(caminho).isFile()) {
            QString dir = DirArqRetorno();
            if (!dir.endsWith(u'/') && !dir.endsWith(u'\\'))
                dir += u'/';
            caminho = dir + NomeArqRetorno();
        }
        arquivo.setFileName(caminho);
        if (!QFileInfo(caminho).isFile() || !arquivo.open(QIODevice::ReadOnly))
            throw EDARoBoleto(QStringLiteral("Arquivo não encontrado:") + kCRLF + caminho);
        origem = caminho;
        linhas = TDARoLinhasRetorno::DoArquivo(arquivo);
    }

    if (linhas.isEmpty())
        throw EDARoBoleto(QStringLiteral("O Arquivo de Retorno (") + origem + u')' + kCRLF + QStringLiteral("está vazio.")
                          + kCRLF + QStringLiteral(" Não há dados para processar"));

    const QString primeira = linhas.first();
    QString codBanco;
    if (primeira.size() == 240) {
        if (primeira.at(142) != u'2')
            throw EDARoBoleto(origem + kCRLF
                              + QStringLiteral("Não é um arquivo de Retorno de cobrança com layout CNAB240 válido."));
        codBanco = primeira.left(3);
        SetLayoutRemessa(c240);
    } else if (primeira.size() == 400) {
        if (primeira.left(9) != u"02RETORNO")
            throw EDARoBoleto(origem + kCRLF
                              + QStringLiteral("Não é um arquivo de Retorno de cobrança com layout CNAB400 válido."));
        codBanco = primeira.mid(76, 3);
        SetLayoutRemessa(c400);
    } else {
        throw EDARoBoleto(origem + kCRLF
                          + QStringLiteral("Não é um arquivo de Retorno de cobrança CNAB240 ou CNAB400. "
                                           "Tamanho da linha inesperado."));
    }

    if (codBanco != IntToStrZero(fBanco->Numero(), 3) && codBanco != IntToStrZero(fBanco->NumeroCorrespondente(), 3)) {
        if (!LeCedenteRetorno())
            throw EDARoBoleto(QStringLiteral("Arquivo de retorno de banco diferente do Cedente"));
        QString carteira = QStringLiteral("0");
        if (codBanco == u"637" && linhas.size() > 1)
            carteira = linhas.at(1).mid(82, 3);
        // The titles of the list are all replaced by this reading (or the
        // list emptied by its failure): none keeps the old bank's payment place.
        const struct Substituindo {
            const TDARoBoleto* anterior = tlsListaSubstituida;
            explicit Substituindo(const TDARoBoleto* b) { tlsListaSubstituida = b; }
            ~Substituindo() { tlsListaSubstituida = anterior; }
        } substituindo(this);
        fBanco->SetTipoCobranca(GetTipoCobranca(StrToIntDef(codBanco, 0), carteira));
    }

    TDARoConferenciaRetorno conferencia(
        linhas, LayoutRemessa(), CamposConferidosRetorno(fBanco->Numero(), fBanco->TipoCobranca(), LayoutRemessa()));
    // The previous titles are built again in place as the new ones; those
    // the file does not need are freed when the reading ends, also on an
    // error. The texts the reader cuts are packed in the reading's blocks.
    TDARoReservaTextos textos;
    struct Substituidos {
        std::vector<std::unique_ptr<TDARoTitulo>>& titulos;
        ~Substituidos() { titulos.clear(); }
    } substituidos{fTitulosSubstituidos};
    fTitulosSubstituidos = fListadeBoletos->Retirar();
    std::reverse(fTitulosSubstituidos.begin(), fTitulosSubstituidos.end());
    esvaziar.feito = true;
    // Every line's width is held against the first line's before any reader
    // compares the header or the assignor: a reader stopped by a line of the
    // wrong width (the assignor's number read from a detail cut short or
    // overlong) is refused naming that line, not the assignor.
    struct Momento {
        DateDays& m;
        ~Momento() { m = DateDays(); }
    } momento{fMomentoLeitura};
    fMomentoLeitura = DateDays::nowCoarse();
    std::vector<TDARoDanoRetorno> larguras;
    for (const TDARoDanoRetorno& d : conferencia.Danos())
        if (d.Campo == u"tamanho")
            larguras.push_back(d);
    try {
        if (LayoutRemessa() == c240)
            fBanco->LerRetorno240(linhas);
        else
            fBanco->LerRetorno400(linhas);
    } catch (const std::exception& e) {
        if (larguras.empty())
            throw;
        fDanosRetorno = larguras;
        const auto* ex = dynamic_cast<const Exception*>(&e);
        throw EDARoBoleto(QStringLiteral("Linha %1, %2: %3. %4")
                              .arg(larguras.front().Linha)
                              .arg(larguras.front().Campo, larguras.front().Motivo,
                                   ex ? ex->message() : QString::fromUtf8(e.what())));
    }
    conferencia.Concluir();
    fDanosRetorno = conferencia.Danos();
    fTrailerRetorno = conferencia.Trailer();
}

bool TDARoBoleto::Enviar()
{
    if (Configuracoes().WebService().Operacao() != tpConsulta && fListadeBoletos->IsEmpty())
        throw EDARoBoleto(QStringLiteral("Lista de Boletos está vazia"));
    ChecarDadosObrigatorios();

    std::unique_ptr<IBoletoWSDispatcher> ws = CriarBoletoWS(*this);
    fListaConsultaRetornoWeb->Clear();
    try {
        return ws->Enviar();
    } catch (const std::exception& e) {
        const std::optional<DARoRetornoBanco> r = ws->RetornoBanco();
        if (!r || (r->CodRetorno == 0 && r->Msg.trimmed().isEmpty()))
            throw EDARoBoleto(QStringLiteral("Erro: ") + MensagemDe(e));
        throw EDARoBoleto(QStringLiteral("Erro: ") + QString::number(r->CodRetorno) + kCRLF + r->Msg + kCRLF);
    }
}

bool TDARoBoleto::GerarTokenAutenticacao(QString& AToken, DateDays& AValidadeToken)
{
    AToken.clear();
    std::unique_ptr<IBoletoWSDispatcher> ws = CriarBoletoWS(*this);
    return ws->NovoTokenAutenticacao(AToken, AValidadeToken);
}

DateDays TDARoBoleto::CalcularVencimentoBoletoFatorParaData(std::uint32_t AFatorVencimento, bool AReset22Fev2025)
{
    return CalcularVencimentoFatorParaData(AFatorVencimento, AReset22Fev2025);
}

TDARoTipoCobranca TDARoBoleto::GetTipoCobranca(int NumeroBanco, const QString& Carteira)
{
    auto carteiraInt = [&] {
        const std::optional<int> n = TryStrToInt(Carteira);
        if (!n)
            throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(Carteira));
        return *n;
    };
    switch (NumeroBanco) {
    case 1: return cobBancoDoBrasil;
    case 3: return cobBancoDaAmazonia;
    case 4: return cobBancoDoNordeste;
    case 8: return cobSantander;
    case 21: return cobBanestes;
    case 25: return cobBancoAlfa;
    case 33: return cobSantander;
    case 41: return cobBanrisul;
    case 47: return cobBanese;
    case 70: return cobBRB;
    case 77: return cobBancoInter;
    case 84: return cobUniprimeNortePR;
    case 85: return cobBancoCECRED;
    case 89: return cobBancoCredisan;
    case 91: return cobUnicredRS;
    case 97: return cobCrediSIS;
    case 99: return cobUniprime;
    case 104: return cobCaixaEconomica;
    case 107: return cobBancoBocomBBM;
    case 133: return cobBancoCresol;
    case 136: return cobUnicredES;
    case 174: return cobBancoPefisa;
    case 208: return cobBTGPactual;
    case 212: return cobBancoOriginal;
    case 218: return cobBS2;
    case 224: return cobBancoFibra;
    case 237: return cobBradesco;
    case 246: return cobBancoABCBrasil;
    case 274: return cobMoneyPlus;
    case 310: return cobBancoVortx;
    case 322: return cobBancoSulcredi;
    case 329: return cobBancoQITechSCD;
    case 336: return cobBancoC6;
    case 341: return cobItau;
    case 353: return cobSantander;
    case 389: return cobBancoMercantil;
    case 399: return cobHSBC;
    case 403: return cobBancoCora;
    case 422: return cobBancoSafra;
    case 457: return cobBancoUY3;
    case 461: return cobBancoAsaas;
    case 604: return cobBancoIndustrialBrasil;
    case 633: return cobBancoRendimento;
    case 637: {
        const int c = carteiraInt();
        return c == 109 ? cobBancoSofisaItau : c == 121 ? cobBancoSofisa : cobBancoSofisaSantander;
    }
    case 643: return carteiraInt() == 9 ? cobBancoPineBradesco : cobBancoPine;
    case 655: return cobBancoVotorantim;
    case 707: return cobDaycoval;
    case 745: return cobCitiBank;
    case 748: return cobSicred;
    case 756: return cobBancoob;
    default:
        throw EDARoBoleto(QStringLiteral("Erro ao configurar o tipo de cobrança.") + kCRLF
                          + QStringLiteral("Número do Banco inválido: ") + QString::number(NumeroBanco));
    }
}

} // namespace orlavo
