/*
 * Turns the JSON replies of the Itaú collection API into the return records of the slip component.
 * LerRetorno fills one record the caller supplies, for a registration or a detail query.
 * LerListaRetorno creates its own records and picks one of two list readers by the situation
 * filter. Both work from the reply text, sent text and HTTP status held in members, so these must
 * be set before the call. In each reader errors are collected first as rejections, and a record
 * that has any by then is read no further. The static helpers convert texts to codes, dates and
 * amounts.
 */
#include "slips/webservice/DARoBoletoRet_Itau_API.h"

#include "slips/model/DARoBoleto.h"
#include "slips/webservice/JsonOrdenado.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <limits>
#include <stdexcept>

namespace orlavo {

using namespace ws;

namespace {

// Raised by the strict date readers to abandon a reply. LerRetorno and LerListaRetorno catch it as
// std::exception and return false, but LerData and LerDataHora are public, so another caller has
// to be ready to catch it.
struct ErroLeitura : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Works on the raw value and so keeps the Currency scale: an amount of 15000 becomes 150. It is
// needed for the one amount that a registration reply carries without a decimal separator.
Currency Dividir100(Currency v) { return Currency::fromRaw(v.raw() / 100); }

// Appends to the rejection list and leaves earlier entries in place, so one reply can yield
// several. The readers use the count of this list to decide whether to go on to the slip data,
// which makes a call here also a stop signal for the checks that follow it.
void Rejeitar(TDARoBoletoRetornoWS& r, const QString& codigo, const QString& mensagem)
{
    TDARoBoletoRejeicao& rej = r.CriarRejeicaoLista();
    rej.SetCodigo(codigo);
    rej.SetMensagem(mensagem);
}

// The CR LF pair stands first in the pattern so that it counts as one break; tried after the
// single characters, it would leave an empty line between every two lines. An empty text gives a
// list with one empty line, not an empty list.
QStringList Linhas(const QString& texto) { return texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))); }

} // namespace

// Compares in upper case against whole texts, so "Em aberto" gives "01" and "Paga" gives "06",
// while a text that merely contains one of the entries does not match. Unknown or empty input
// gives "99", the same code as "EA", so a caller cannot tell the two apart from the result.
QString TRetornoEnvio_Itau_API::CodigoSituacaoTitulo(const QString& situacao)
{
    const QString s = situacao.toUpper();
    static const std::pair<QStringList, const char*> tabela[] = {
        {{"EM ABERTO", "E"}, "01"},
        {{"AGUARDANDO PAGAMENTO"}, "02"},
        {{"PAGO", "PAGA", "L", "LC"}, "06"},
        {{"BAIXA POR TER SIDO LIQUIDADO", "BL"}, "10"},
        {{"PAGAMENTO DEVOLVIDO"}, "08"},
        {{"EA"}, "99"},
        {{"TM"}, "29"},
        {{"BC"}, "32"},
        {{"TS"}, "34"},
        {{"BAIXADO", "B", "BA", "BAIXADA"}, "09"},
    };
    for (const auto& [textos, codigo] : tabela)
        if (textos.contains(s))
            return QString::fromLatin1(codigo);
    return QStringLiteral("99");
}

// Unlike CodigoSituacaoTitulo this compares case-sensitively, so the caller must raise the code to
// upper case first, as LerListaMovimentos does. An unknown code gives an empty text.
QString TRetornoEnvio_Itau_API::DescricaoSituacaoTitulo(const QString& codigo)
{
    static const std::pair<const char*, const char*> tabela[] = {
        {"L", "Liquidado"},
        {"LC", "Liquidado em Cartório"},
        {"B", "Baixado"},
        {"E", "Entrada. Titulo Registrado"},
        {"EA", "Entrada por acerto.Alterado p desconto garantia"},
        {"BA", "Baixa Para Acerto"},
        {"BC", "Baixa por ter sido protestado"},
        {"BL", "Liquidado Bolecode"},
        {"TM", "Tarifa Manutenção Titulo Vencido"},
        {"TS", "Tarifa Sustação Protesto"},
    };
    // The descriptions hold accented letters in UTF-8 and need fromUtf8; the codes are plain
    // ASCII, so a Latin-1 comparison is enough for them.
    for (const auto& [c, descricao] : tabela)
        if (codigo == QLatin1String(c))
            return QString::fromUtf8(descricao);
    return {};
}

// The lenient date reader: the whole trimmed text has to fit the pattern, so "2024-05-10" is read
// but "2024-05-10T14:30" gives the null date. As it does not raise, a bad value costs one field
// and not the rest of the reply.
DateDays TRetornoEnvio_Itau_API::LerDataSimples(const QString& texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? DateDays::fromDate(d) : DateDays();
}

// The strict counterpart of LerDataSimples, for issue and history dates. Because '-' is replaced
// first, "2024-05-10" and "2024/05/10" both pass, and "0000-00-00" counts as no date. Any other
// unreadable text, such as "10/05/2024", raises and ends the reading of the whole reply, including
// later slips of a list.
DateDays TRetornoEnvio_Itau_API::LerData(const QString& texto)
{
    const QString t = QString(texto).replace(QChar('-'), QChar('/')).trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1String("0000")))
        return {};
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid())
        throw ErroLeitura("data inválida: " + t.toStdString());
    return DateDays::fromDate(d);
}

// Reads by position and ignores what the separators are. Year, month and day must be there, so an
// empty text raises; a bare date is accepted and gets midnight. Callers that may meet a missing
// date should use LerDataSimples instead.
DateDays TRetornoEnvio_Itau_API::LerDataHora(const QString& texto)
{
    // Positions count from 1, hence the inicio - 1: in "2024-05-10T14:30:15.123", numero(6, 2)
    // takes "05" and numero(12, 2) takes "14". The size test catches a text that ends too early,
    // since mid would then return a shorter piece. An optional part that fails counts as 0.
    auto numero = [&texto](int inicio, int tamanho, bool obrigatorio) {
        const QString parte = texto.mid(inicio - 1, tamanho);
        bool ok = parte.size() == tamanho;
        const int n = ok ? parte.toInt(&ok) : 0;
        if (!ok && obrigatorio)
            throw ErroLeitura("data e hora inválida: " + texto.toStdString());
        return ok ? n : 0;
    };
    const int ano = numero(1, 4, true);
    const int mes = numero(6, 2, true);
    const int dia = numero(9, 2, true);
    const int hora = numero(12, 2, false);
    const int minuto = numero(15, 2, false);
    const int segundo = numero(18, 2, false);
    QString digitosMs;
    // This position counts from 0, unlike those passed to numero: index 20 is the first character
    // after the dot. Dropping non-digits keeps a zone letter or sign out of the number, and with
    // no digits left toInt gives 0.
    for (const QChar c : texto.mid(20, 3))
        if (c.isDigit())
            digitosMs += c;
    const int ms = digitosMs.toInt();
    const QDate data(ano, mes, dia);
    const QTime hora_(hora, minuto, segundo, ms);
    if (!data.isValid())
        throw ErroLeitura("data e hora inválida: " + texto.toStdString());
    // An impossible time such as 25:00:00 falls back to midnight, whereas an impossible date has
    // already raised above.
    return DateDays::fromDateTime(QDateTime(data, hora_.isValid() ? hora_ : QTime(0, 0)));
}

// The point is not a decimal mark here unless pontoPrimeiro is set: "150.75" gives 0 without it
// and 150.75 with it. With it, a text that has both marks, such as "1.234,56", becomes "1,234,56",
// fails the pattern and gives 0. Choose the flag by the format of the field being read.
Currency TRetornoEnvio_Itau_API::NumeroTexto(const QString& texto, bool pontoPrimeiro)
{
    QString t = texto.trimmed();
    if (pontoPrimeiro)
        t.replace(QChar('.'), QChar(','));
    // Allows an optional sign, then digits with an optional comma part, or a comma followed by
    // digits. "150,", ",5" and "-3,20" pass; an empty text, letters or a second comma do not, and
    // give zero before the parser is reached.
    static const QRegularExpression formato(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    if (!formato.match(t).hasMatch())
        return {};
    return Currency::parseOr0(t.toStdString());
}

// Shared by the registration reply and the slip list, which name the payer differently: the second
// name field is tried when the first is empty. Person type "F" selects the individual's number;
// any other type, an empty one included, takes the company number.
void TRetornoEnvio_Itau_API::LerPagador(TDARoBoletoRetornoWS& r, const QJsonObject& pagador)
{
    TDARoBoletoSacadoRet& s = r.DadosRet().TituloRet().Sacado();
    const QJsonObject pessoa = jObjeto(pagador, QStringLiteral("pessoa"));
    QString nome = jTexto(pessoa, QStringLiteral("nome_pessoa"));
    if (nome.isEmpty())
        nome = jTexto(pessoa, QStringLiteral("nome_razao_social_pagador"));
    s.SetNomeSacado(nome);
    const QJsonObject tipo = jObjeto(pessoa, QStringLiteral("tipo_pessoa"));
    s.SetCNPJCPF(jTexto(tipo, QStringLiteral("codigo_tipo_pessoa")) == QLatin1String("F")
                     ? jTexto(tipo, QStringLiteral("numero_cadastro_pessoa_fisica"))
                     : jTexto(tipo, QStringLiteral("numero_cadastro_nacional_pessoa_juridica")));
    const QJsonObject endereco = jObjeto(pagador, QStringLiteral("endereco"));
    s.SetLogradouro(jTexto(endereco, QStringLiteral("nome_logradouro")));
    s.SetBairro(jTexto(endereco, QStringLiteral("nome_bairro")));
    s.SetCidade(jTexto(endereco, QStringLiteral("nome_cidade")));
    s.SetUF(jTexto(endereco, QStringLiteral("sigla_UF")));
    s.SetCEP(jTexto(endereco, QStringLiteral("numero_CEP")));
}

// Must run after the situation and message lines have been filled, because it overrides them.
// comHora selects the date reader and with it the strictness: with true an unreadable write-off
// date raises and ends the reading, with false it becomes the null date.
void TRetornoEnvio_Itau_API::LerBaixa(TDARoBoletoRetornoWS& r, const QJsonObject& baixa, bool comHora)
{
    TDARoBoletoTituloRet& t = r.DadosRet().TituloRet();
    const QString data = jTexto(baixa, QStringLiteral("data_inclusao_alteracao_baixa"));
    t.SetDataBaixa(comHora ? LerDataHora(data) : LerDataSimples(data));
    const QString motivo = jTexto(baixa, QStringLiteral("motivo_baixa"));
    // Assigns where the slip readers append, so message lines gathered earlier, such as the
    // payment place, are replaced by the write-off reason.
    t.Mensagem() = Linhas(motivo);
    // A write-off caused by payment changes the situation taken from the slip entry: the code
    // becomes "10" through CodigoSituacaoTitulo. Other reasons leave the situation as it was.
    if (motivo.toUpper() == QLatin1String("BAIXA POR TER SIDO LIQUIDADO")) {
        t.SetEstadoTituloCobranca(motivo.toUpper());
        t.SetCodigoEstadoTituloCobranca(CodigoSituacaoTitulo(motivo));
    }
}

// Stores the status, sent text and operation before parsing, so the record carries them even when
// false is returned. An empty reply counts as success and adds no rejection, whatever the HTTP
// status; the caller has to look at the status itself. False means that the text was no JSON
// object or that a value raised midway, with the fields set until then kept.
bool TRetornoEnvio_Itau_API::LerRetorno(TDARoBoletoRetornoWS& r)
{
    const TOperacao operacao = FDARoBoleto.Configuracoes().WebService().Operacao();
    try {
        r.SetHTTPResultCode(FHTTPResultCode);
        r.SetJSONEnvio(FEnvWS);
        r.Header().SetOperacao(operacao);
        // Gives the record the number of the title that was sent, so that it can be matched to it
        // even when the reply is empty or an error.
        if (FDARoTitulo)
            r.DadosRet().IDBoleto().SetNossoNum(FDARoTitulo->NossoNumero());
        if (FRetWS.trimmed().isEmpty())
            return true;
        QJsonObject json;
        if (!lerObjetoJson(FRetWS, json))
            return false;
        r.SetJSON(jsonCompactado(FRetWS));
        LerRetornoCorpo(r, json, operacao);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Works in stages: errors when the status is above 299, then a stop if any rejection exists, then
// the data of a registration or of a detail query. An error status whose body matches none of the
// known error shapes adds no rejection and goes on to the data stage.
void TRetornoEnvio_Itau_API::LerRetornoCorpo(TDARoBoletoRetornoWS& r, const QJsonObject& json, TOperacao operacao)
{
    if (FHTTPResultCode > 299) {
        if (jEhObjeto(json, QStringLiteral("error"))) {
            const QJsonObject erro = jObjeto(json, QStringLiteral("error"));
            Rejeitar(r, jTexto(erro, QStringLiteral("codigo")), jTexto(erro, QStringLiteral("mensagem")));
        }
        const QString codigo = jTexto(json, QStringLiteral("codigo"));
        const QString mensagem = jTexto(json, QStringLiteral("mensagem"));
        const QString codigoErro = jTexto(json, QStringLiteral("codigo_erro"));
        const QString mensagemErro = jTexto(json, QStringLiteral("mensagem_erro"));
        // An error can come as an "error" object, as codigo and mensagem, or as codigo_erro and
        // mensagem_erro. The first is handled apart from the other two, so a body holding both
        // forms yields a rejection from each.
        if (!(codigo.isEmpty() && mensagem.isEmpty() && codigoErro.isEmpty() && mensagemErro.isEmpty())) {
            r.SetCodRetorno(codigo);
            // A codigo of 1 or more takes precedence. With codigo "0" and codigo_erro "12" the
            // rejection carries 12 and mensagem_erro; when neither is positive, this block adds
            // none.
            if (inteiroDoTexto(codigo) < 1) {
                if (inteiroDoTexto(codigoErro) > 0)
                    Rejeitar(r, codigoErro, mensagemErro);
            } else {
                r.SetMsgRetorno(mensagem);
                Rejeitar(r, codigo, mensagem);
                // The general rejection comes first, followed by one for each field the bank
                // complains about, with its own code, occurrence and value.
                for (const QJsonValue& v : jArray(json, QStringLiteral("campos"))) {
                    const QJsonObject campo = v.toObject();
                    TDARoBoletoRejeicao& rej = r.CriarRejeicaoLista();
                    rej.SetCodigo(jTexto(campo, QStringLiteral("codigo")));
                    rej.SetVersao(jTexto(campo, QStringLiteral("versao")));
                    rej.SetMensagem(jTexto(campo, QStringLiteral("mensagem")));
                    rej.SetOcorrencia(jTexto(campo, QStringLiteral("ocorrencia")));
                    rej.SetValor(jTexto(campo, QStringLiteral("valor")));
                }
            }
        }
    }
    if (r.ListaRejeicao().Count() > 0)
        return;

    TDARoBoletoTituloRet& t = r.DadosRet().TituloRet();
    TDARoBoletoIDBoleto& id = r.DadosRet().IDBoleto();
    if (operacao == tpInclui) {
        // The slip may sit under "data" or directly at the top level; the presence of the "data"
        // key decides, whatever its content.
        const QJsonObject boleto = json.contains(QStringLiteral("data"))
                                       ? jObjeto(jObjeto(json, QStringLiteral("data")), QStringLiteral("dado_boleto"))
                                       : jObjeto(json, QStringLiteral("dado_boleto"));
        t.SetCarteira(jTexto(boleto, QStringLiteral("codigo_carteira")));
        // This total comes in hundredths: "00000000015000" reads as 15000 and is stored as 150.
        // The valor_titulo of an individual entry, read below, is not divided and replaces this
        // value when such an entry exists.
        t.SetValorDocumento(Dividir100(NumeroTexto(jTexto(boleto, QStringLiteral("valor_total_titulo")))));
        t.SetEspecieDoc(jTexto(boleto, QStringLiteral("codigo_especie")));
        t.SetDataDocumento(LerDataSimples(jTexto(boleto, QStringLiteral("data_emissao"))));
        t.SetCodigoCanalTituloCobranca(jTexto(boleto, QStringLiteral("descricao_instrumento_cobranca")));
        if (jEhObjeto(boleto, QStringLiteral("pagador")))
            LerPagador(r, jObjeto(boleto, QStringLiteral("pagador")));
        if (jEhObjeto(boleto, QStringLiteral("sacador_avalista"))) {
            const QJsonObject avalista = jObjeto(boleto, QStringLiteral("sacador_avalista"));
            t.SacadoAvalista().SetCNPJCPF(jTexto(avalista, QStringLiteral("numero_cadastro_pessoa_fisica")));
            QString nome = jTexto(avalista, QStringLiteral("nome_pessoa"));
            if (nome.isEmpty())
                nome = jTexto(avalista, QStringLiteral("nome_fantasia"));
            t.SacadoAvalista().SetNomeAvalista(nome);
        }
        if (jEhArray(boleto, QStringLiteral("dados_individuais_boleto"))) {
            // All entries write into the same title, so with several the last one wins;
            // Informativo and Mensagem are the exception and gain a line per entry.
            for (const QJsonValue& v : jArray(boleto, QStringLiteral("dados_individuais_boleto"))) {
                const QJsonObject e = v.toObject();
                id.SetIDBoleto(jTexto(e, QStringLiteral("id_boleto_individual")));
                id.SetCodBarras(jTexto(e, QStringLiteral("codigo_barras")));
                id.SetLinhaDig(jTexto(e, QStringLiteral("numero_linha_digitavel")));
                QString nosso = jTexto(e, QStringLiteral("numero_nosso_numero"));
                // Without this fallback an entry lacking the number would overwrite with an empty
                // text the one LerRetorno stored from the title.
                if (nosso.isEmpty() && FDARoTitulo)
                    nosso = FDARoTitulo->NossoNumero();
                id.SetNossoNum(nosso);
                t.SetVencimento(LerDataSimples(jTexto(e, QStringLiteral("data_vencimento"))));
                t.SetNossoNumero(id.NossoNum());
                t.SetSeuNumero(jTexto(e, QStringLiteral("texto_seu_numero")));
                t.SetCodBarras(jTexto(e, QStringLiteral("codigo_barras")));
                t.SetLinhaDig(jTexto(e, QStringLiteral("numero_linha_digitavel")));
                t.SetDataProcessamento(LerDataSimples(jTexto(e, QStringLiteral("data_processamento"))));
                t.SetUsoBanco(jTexto(e, QStringLiteral("uso_banco")));
                t.SetValorDesconto(NumeroTexto(jTexto(e, QStringLiteral("valor_desconto"))));
                t.SetValorDespesaCobranca(NumeroTexto(jTexto(e, QStringLiteral("valor_outra_deducao"))));
                t.SetValorMoraJuros(NumeroTexto(jTexto(e, QStringLiteral("valor_juro_multa"))));
                t.SetValorOutrosCreditos(NumeroTexto(jTexto(e, QStringLiteral("valor_outro_acrescimo"))));
                t.SetValorPago(NumeroTexto(jTexto(e, QStringLiteral("valor_total_cobrado"))));
                t.SetValorDocumento(NumeroTexto(jTexto(e, QStringLiteral("valor_titulo"))));
                t.Informativo() << jTexto(e, QStringLiteral("texto_informacao_cliente_beneficiario"));
                t.Mensagem() << jTexto(e, QStringLiteral("local_pagamento"));
            }
        }
        const QJsonObject dados = jObjeto(json, QStringLiteral("data"));
        // The QR code data is looked for only inside "data"; a reply with the slip at the top
        // level leaves the Pix fields untouched.
        if (jEhObjeto(json, QStringLiteral("data")) && jEhObjeto(dados, QStringLiteral("dados_qrcode"))) {
            const QJsonObject qr = jObjeto(dados, QStringLiteral("dados_qrcode"));
            t.SetEMV(jTexto(qr, QStringLiteral("emv")));
            t.SetTxId(jTexto(qr, QStringLiteral("txid")));
            t.SetUrlPix(jTexto(qr, QStringLiteral("location")));
            t.SetURL(jTexto(qr, QStringLiteral("location")));
        }
        return;
    }
    // For other operations, such as changes or write-offs, only the error part above is read, and
    // no rejection then means no recognised error.
    if (operacao != tpConsultaDetalhe)
        return;

    const QJsonArray lista = json.contains(QStringLiteral("data")) ? jArray(json, QStringLiteral("data"))
                                                                    : jArray(json, QStringLiteral("dado_boleto"));
    if (lista.isEmpty()) {
        Rejeitar(r, QStringLiteral("00"), QStringLiteral("Lista de retorno vazia!"));
        return;
    }
    // A detail query describes one slip, so when the array has more entries only the last is used.
    const QJsonObject e = lista.last().toObject();
    const QJsonObject boleto = jObjeto(e, QStringLiteral("dado_boleto"));
    id.SetIDBoleto(jTexto(e, QStringLiteral("id_boleto")));
    const DateDays emissao = LerData(jTexto(boleto, QStringLiteral("data_emissao")));
    t.SetDataRegistro(emissao);
    t.SetDataDocumento(emissao);
    t.SetValorAbatimento(jMoeda(boleto, QStringLiteral("valor_abatimento")));
    t.SetCodigoCanalTituloCobranca(jTexto(boleto, QStringLiteral("descricao_instrumento_cobranca")));
    if (jEhObjeto(boleto, QStringLiteral("qrcode_pix")))
        t.SetEMV(jTexto(jObjeto(boleto, QStringLiteral("qrcode_pix")), QStringLiteral("emv")));
    // Has to come before the payments, which compare the amount paid with the document amount set
    // here. The identifiers are copied from the title so that both parts of the record agree.
    for (const QJsonValue& v : jArray(boleto, QStringLiteral("dados_individuais_boleto"))) {
        const QJsonObject i = v.toObject();
        const QString situacao = jTexto(i, QStringLiteral("situacao_geral_boleto"));
        t.SetEstadoTituloCobranca(situacao);
        t.SetCodigoEstadoTituloCobranca(CodigoSituacaoTitulo(situacao));
        t.SetNossoNumero(jTexto(i, QStringLiteral("numero_nosso_numero")));
        t.SetVencimento(LerDataSimples(jTexto(i, QStringLiteral("data_vencimento"))));
        t.SetSeuNumero(jTexto(i, QStringLiteral("texto_seu_numero")));
        t.SetCodBarras(jTexto(i, QStringLiteral("codigo_barras")));
        t.SetLinhaDig(jTexto(i, QStringLiteral("numero_linha_digitavel")));
        t.SetValorDocumento(jMoeda(i, QStringLiteral("valor_titulo")));
        id.SetCodBarras(t.CodBarras());
        id.SetLinhaDig(t.LinhaDig());
        id.SetNossoNum(t.NossoNumero());
    }
    if (jEhArray(boleto, QStringLiteral("pagamentos_cobranca"))) {
        for (const QJsonValue& v : jArray(boleto, QStringLiteral("pagamentos_cobranca"))) {
            const QJsonObject p = v.toObject();
            // Uses the strict reader, so a payment without a usable date ends the reading and
            // leaves the later parts, history and write-off, unread.
            const DateDays quando = LerDataHora(jTexto(p, QStringLiteral("data_inclusao_pagamento")));
            t.SetDataProcessamento(quando);
            t.SetDataCredito(quando);
            // These amounts use a decimal point, hence the flag: "105.00" becomes "105,00" before
            // parsing. With several payments the last one is kept; the amounts are not summed.
            t.SetValorPago(NumeroTexto(jTexto(p, QStringLiteral("valor_pago_total_cobranca")), true));
            t.SetValorMulta(NumeroTexto(jTexto(p, QStringLiteral("valor_pago_multa_cobranca")), true));
            t.SetValorMoraJuros(NumeroTexto(jTexto(p, QStringLiteral("valor_pago_juro_cobranca")), true));
            t.SetValorDesconto(NumeroTexto(jTexto(p, QStringLiteral("valor_pago_desconto_cobranca")), true));
            t.SetValorAbatimento(NumeroTexto(jTexto(p, QStringLiteral("valor_pago_abatimento_cobranca")), true));
            // The excess over the document amount is kept as other expenses: 105 paid on a slip of
            // 100 gives 5. A payment equal or below leaves the field alone.
            if (t.ValorPago() > t.ValorDocumento())
                t.SetValorOutrasDespesas(t.ValorPago() - t.ValorDocumento());
        }
    }
    if (jEhArray(boleto, QStringLiteral("historico"))) {
        for (const QJsonValue& v : jArray(boleto, QStringLiteral("historico"))) {
            const QJsonObject h = v.toObject();
            // Until here the credit date holds the day the payment was recorded. It moves to the
            // movement date and the history date becomes the credit date: recorded on 10 May and
            // settled on 11 May gives movement 10 and credit 11. The payments must therefore be
            // read first, and a slip without one is skipped.
            if (jTexto(h, QStringLiteral("operacao")).toUpper() == QLatin1String("TITULO LIQUIDADO") && !t.DataCredito().isNull()) {
                t.SetDataMovimento(t.DataCredito());
                t.SetDataCredito(LerData(jTexto(h, QStringLiteral("data"))));
            }
        }
    }
    if (jEhObjeto(boleto, QStringLiteral("baixa")))
        LerBaixa(r, jObjeto(boleto, QStringLiteral("baixa")), true);
}

// Adds a record to the list before anything is read, so even a failed or empty reply leaves one
// for the caller to inspect. That first record later carries the paging data and any rejections as
// well as the first slip.
bool TRetornoEnvio_Itau_API::LerListaRetorno()
{
    TDARoBoletoRetornoWS& r = FDARoBoleto.CriarRetornoWebNaLista();
    try {
        r.SetHTTPResultCode(FHTTPResultCode);
        r.SetJSONEnvio(FEnvWS);
        if (FRetWS.trimmed().isEmpty()) {
            struct Linha {
                int status;
                const char* mensagem;
            };
            static const Linha tabela[] = {
                {401, "Usuário não autenticado."},
                {403, "Acesso não autorizado."},
                {404, "O servidor não conseguiu encontrar o recurso solicitado."},
                {405, "Método não permitido."},
                {422, "Erro na execução da solicitação."},
                {428, "Pré-requisito necessário."},
                {500, "Erro inesperado."},
                {501, "Não implementado."},
                {503, "SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição no momento. Tente mais tarde."},
            };
            // With no body to explain the failure, the message comes from the HTTP status. A
            // status outside the table leaves the record without a rejection, and the result is
            // true in either case.
            for (const Linha& l : tabela) {
                if (l.status != FHTTPResultCode)
                    continue;
                TDARoBoletoRejeicao& rej = r.CriarRejeicaoLista();
                rej.SetCodigo(QString::number(l.status));
                rej.SetMensagem(QString::fromUtf8(l.mensagem));
                if (l.status == 503) {
                    rej.SetVersao(QStringLiteral("ERRO INTERNO ITAU"));
                    rej.SetOcorrencia(QStringLiteral("ERRO INTERNO nos servidores do Banco do Itaú."));
                }
            }
            return true;
        }
        QJsonObject json;
        if (!lerObjetoJson(FRetWS, json))
            return false;
        const TDARoIndicadorSituacaoBoleto filtro = FDARoBoleto.Configuracoes().WebService().Filtro().indicadorSituacao();
        // The filter also decides the shape of the reply: written-off and cancelled slips come as
        // flat movement entries, the others as nested slip objects. A new filter value goes to
        // LerListaBoletos unless it is added here.
        if (filtro == isbBaixado || filtro == isbCancelado)
            LerListaMovimentos(r, json, filtro);
        else
            LerListaBoletos(r, json);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Produces one record per entry of "data", the first of them in the record the caller created.
// Paging data is stored on that record alone, so whoever asks for the next page has to look there.
void TRetornoEnvio_Itau_API::LerListaBoletos(TDARoBoletoRetornoWS& primeiro, const QJsonObject& json)
{
    // In this error shape "codigo" is itself an object that holds the code and the message; a
    // plain text under that key is not treated as an error here.
    if (FHTTPResultCode > 299 && jEhObjeto(json, QStringLiteral("codigo"))) {
        const QJsonObject erro = jObjeto(json, QStringLiteral("codigo"));
        const QString codigo = jTexto(erro, QStringLiteral("codigo"));
        const QString mensagem = jTexto(erro, QStringLiteral("mensagem"));
        if (!codigo.isEmpty() || !mensagem.isEmpty()) {
            const qint64 n = inteiroDoTexto(codigo);
            // Checks the range before narrowing to int: 3000000000 would not fit and is stored as
            // 0. The rejection then shows this number and not the original text.
            FCodRetorno = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? int(n) : 0;
            Rejeitar(primeiro, QString::number(FCodRetorno), mensagem);
        }
    }
    if (primeiro.ListaRejeicao().Count() > 0)
        return;
    if (jEhObjeto(json, QStringLiteral("page"))) {
        const QJsonObject page = jObjeto(json, QStringLiteral("page"));
        // The last argument differs from the call in LerListaMovimentos, 1 here and 0 there, so
        // the two paging blocks cannot be merged as they stand.
        const ProximaPagina proxima =
            proximaPagina(jInteiro(page, QStringLiteral("total_pages")), jInteiro(page, QStringLiteral("page")), 1);
        primeiro.SetindicadorContinuidade(proxima.continua);
        primeiro.SetproximoIndice(proxima.indice);
    }
    const QJsonArray dados = jArray(json, QStringLiteral("data"));
    if (dados.isEmpty())
        Rejeitar(primeiro, QStringLiteral("00"), QStringLiteral("Lista de retorno vazia!"));
    bool usarPrimeiro = true;
    for (const QJsonValue& v : dados) {
        // Reuses the caller's record for the first slip so that no empty one precedes the results.
        // Later records are new and need the status and sent text set again.
        TDARoBoletoRetornoWS& r = usarPrimeiro ? primeiro : FDARoBoleto.CriarRetornoWebNaLista();
        if (!usarPrimeiro) {
            r.SetHTTPResultCode(FHTTPResultCode);
            r.SetJSONEnvio(FEnvWS);
        }
        usarPrimeiro = false;
        const QJsonObject e = v.toObject();
        const QJsonObject boleto = jObjeto(e, QStringLiteral("dado_boleto"));
        TDARoBoletoTituloRet& t = r.DadosRet().TituloRet();
        TDARoBoletoIDBoleto& id = r.DadosRet().IDBoleto();
        id.SetIDBoleto(jTexto(e, QStringLiteral("id_boleto")));
        t.SetDataRegistro(LerData(jTexto(boleto, QStringLiteral("data_emissao"))));
        // As in the detail query, several individual entries overwrite one another while the text
        // lists grow.
        for (const QJsonValue& vi : jArray(boleto, QStringLiteral("dados_individuais_boleto"))) {
            const QJsonObject i = vi.toObject();
            const QString situacao = jTexto(i, QStringLiteral("situacao_geral_boleto"));
            t.SetEstadoTituloCobranca(situacao);
            t.SetCodigoEstadoTituloCobranca(CodigoSituacaoTitulo(situacao));
            t.SetNossoNumero(jTexto(i, QStringLiteral("numero_nosso_numero")));
            t.SetVencimento(LerDataSimples(jTexto(i, QStringLiteral("data_vencimento"))));
            t.SetSeuNumero(jTexto(i, QStringLiteral("texto_seu_numero")));
            t.SetCodBarras(jTexto(i, QStringLiteral("codigo_barras")));
            t.SetLinhaDig(jTexto(i, QStringLiteral("numero_linha_digitavel")));
            t.SetValorDocumento(jMoeda(i, QStringLiteral("valor_titulo")));
            id.SetCodBarras(t.CodBarras());
            id.SetLinhaDig(t.LinhaDig());
            id.SetNossoNum(t.NossoNumero());
            t.SetDataProcessamento(LerDataSimples(jTexto(i, QStringLiteral("data_processamento"))));
            t.SetUsoBanco(jTexto(i, QStringLiteral("uso_banco")));
            t.SetValorDesconto(jMoeda(i, QStringLiteral("valor_desconto")));
            t.SetValorDespesaCobranca(jMoeda(i, QStringLiteral("valor_outra_deducao")));
            t.SetValorMoraJuros(jMoeda(i, QStringLiteral("valor_juro_multa")));
            t.SetValorOutrosCreditos(jMoeda(i, QStringLiteral("valor_outro_acrescimo")));
            t.Informativo() << jTexto(i, QStringLiteral("texto_informacao_cliente_beneficiario"));
            t.Mensagem() << jTexto(i, QStringLiteral("local_pagamento"));
        }
        const QJsonObject pagador = jObjeto(boleto, QStringLiteral("pagador"));
        if (jEhObjeto(pagador, QStringLiteral("pessoa")))
            LerPagador(r, pagador);
        for (const QJsonValue& vp : jArray(boleto, QStringLiteral("pagamentos_cobranca"))) {
            const QJsonObject p = vp.toObject();
            // The lenient reader is used here, so a bad payment date in one slip does not cut off
            // the rest of the list, as it would in the detail query.
            const DateDays quando = LerDataSimples(jTexto(p, QStringLiteral("data_inclusao_pagamento")));
            t.SetDataMovimento(quando);
            t.SetDataProcessamento(quando);
            t.SetValorPago(jMoeda(p, QStringLiteral("valor_pago_total_cobranca")));
        }
        if (jEhObjeto(boleto, QStringLiteral("qrcode_pix")))
            t.SetEMV(jTexto(jObjeto(boleto, QStringLiteral("qrcode_pix")), QStringLiteral("emv")));
        if (jEhObjeto(boleto, QStringLiteral("baixa")))
            LerBaixa(r, jObjeto(boleto, QStringLiteral("baixa")), false);
    }
}

// Filters on this side by movement code and makes a record only for accepted entries. A malformed
// data_emissao in one of them raises and ends the list, with the records made so far kept.
void TRetornoEnvio_Itau_API::LerListaMovimentos(TDARoBoletoRetornoWS& primeiro, const QJsonObject& json,
                                                TDARoIndicadorSituacaoBoleto filtro)
{
    if (FHTTPResultCode > 299) {
        // Messages and their nested fields become rejections at the same level, each with its own
        // code.
        for (const QJsonValue& v : jArray(json, QStringLiteral("messages"))) {
            const QJsonObject m = v.toObject();
            Rejeitar(primeiro, jTexto(m, QStringLiteral("codigo")), jTexto(m, QStringLiteral("mensagem")));
            for (const QJsonValue& vc : jArray(m, QStringLiteral("campos"))) {
                const QJsonObject c = vc.toObject();
                Rejeitar(primeiro, jTexto(c, QStringLiteral("codigo")), jTexto(c, QStringLiteral("mensagem")));
            }
        }
        const QString codigo = jTexto(json, QStringLiteral("codigo"));
        if (!codigo.isEmpty()) {
            const QString mensagem = jTexto(json, QStringLiteral("mensagem"));
            Rejeitar(primeiro, codigo, mensagem);
            primeiro.SetMsgRetorno(mensagem);
            for (const QJsonValue& vc : jArray(json, QStringLiteral("campos"))) {
                const QJsonObject c = vc.toObject();
                // These fields are reported under the general codigo, so the name and value of the
                // field go into the message text itself.
                Rejeitar(primeiro, codigo,
                         QStringLiteral("Campo: ") + jTexto(c, QStringLiteral("campo")) + QStringLiteral(", Mensagem ")
                             + jTexto(c, QStringLiteral("mensagem")) + QStringLiteral(", Valor ") + jTexto(c, QStringLiteral("valor")));
            }
        }
    }
    if (primeiro.ListaRejeicao().Count() > 0)
        return;
    if (jEhObjeto(json, QStringLiteral("pagination"))) {
        const QJsonObject p = jObjeto(json, QStringLiteral("pagination"));
        const ProximaPagina proxima =
            proximaPagina(jInteiro(p, QStringLiteral("total_pages")), jInteiro(p, QStringLiteral("page")), 0);
        primeiro.SetindicadorContinuidade(proxima.continua);
        primeiro.SetproximoIndice(proxima.indice);
    }
    QStringList aceitos;
    // The written-off filter accepts liquidation and write-off codes alike. For cancelled slips
    // the set depends on the Pix setting of the beneficiary: with it on, settlement and fee codes;
    // with it off, write-off codes only.
    if (filtro == isbBaixado)
        aceitos = {"L", "BA", "BC", "BL", "TS", "TM", "LC", "B", "LZ"};
    else if (FDARoBoleto.Cedente().CedenteWS().IndicadorPix())
        aceitos = {"L", "BL", "TM", "TS", "LC"};
    else
        aceitos = {"BA", "B", "BAIXADO"};
    bool usarPrimeiro = true;
    for (const QJsonValue& v : jArray(json, QStringLiteral("data"))) {
        const QJsonObject e = v.toObject();
        // Upper case is needed both for this test and for DescricaoSituacaoTitulo, which does not
        // convert.
        const QString status = jTexto(e, QStringLiteral("codigo_status")).toUpper();
        if (!aceitos.contains(status))
            continue;
        TDARoBoletoRetornoWS& r = usarPrimeiro ? primeiro : FDARoBoleto.CriarRetornoWebNaLista();
        if (!usarPrimeiro) {
            r.SetHTTPResultCode(FHTTPResultCode);
            r.SetJSONEnvio(FEnvWS);
        }
        // Cleared only after an entry has passed the filter. The first accepted entry thus gets
        // the caller's record even when others were skipped before it, and the test after the loop
        // can tell that nothing was accepted.
        usarPrimeiro = false;
        TDARoBoletoTituloRet& t = r.DadosRet().TituloRet();
        TDARoBoletoIDBoleto& id = r.DadosRet().IDBoleto();
        id.SetIDBoleto(jTexto(e, QStringLiteral("nosso_numero")));
        t.SetDataRegistro(LerData(jTexto(e, QStringLiteral("data_emissao"))));
        t.SetEstadoTituloCobranca(DescricaoSituacaoTitulo(status));
        t.Sacado().SetNomeSacado(jTexto(e, QStringLiteral("pagador")));
        t.SetCodigoEstadoTituloCobranca(CodigoSituacaoTitulo(status));
        t.SetNossoNumero(jTexto(e, QStringLiteral("nosso_numero")));
        t.SetSeuNumero(jTexto(e, QStringLiteral("seu_numero")));
        t.SetVencimento(LerDataSimples(jTexto(e, QStringLiteral("data_vencimento"))));
        t.SetCodBarras(QString());
        t.SetLinhaDig(QString());
        t.SetValorDocumento(jMoeda(e, QStringLiteral("valor_titulo")));
        id.SetNossoNum(jTexto(e, QStringLiteral("nosso_numero")));
        id.SetLinhaDig(QString());
        id.SetCodBarras(QString());
        // The one movement date serves as processing, movement and credit date, since the entry is
        // read for no separate ones.
        const DateDays movimento = LerDataSimples(jTexto(e, QStringLiteral("data_movimentacao")));
        t.SetDataProcessamento(movimento);
        t.SetDataMovimento(movimento);
        t.SetDataCredito(movimento);
        const DateDays inclusao = LerDataSimples(jTexto(e, QStringLiteral("data_inclusao_titulo_cobranca")));
        t.SetDataDocumento(inclusao);
        t.SetDataRegistro(inclusao);
        t.SetUsoBanco(jTexto(e, QStringLiteral("uso_banco")));
        for (const QJsonValue& vo : jArray(e, QStringLiteral("operacoes_cobranca"))) {
            const QJsonObject o = vo.toObject();
            const QString descricao = jTexto(o, QStringLiteral("descricao")).toUpper();
            Currency valor = jMoeda(o, QStringLiteral("valor"));
            // Charges may come as negative amounts, but the title keeps them positive: -2.50 is
            // stored as 2.50. The sum for the amount paid relies on this for the fee.
            if (valor < Currency{})
                valor = Currency{} - valor;
            // The accented text needs a UTF-16 literal; as QLatin1String its UTF-8 bytes would be
            // read as separate characters and would not match.
            if (descricao == QStringLiteral("TARIFA DE COBRANÇA"))
                t.SetValorTarifa(valor);
            else if (descricao == QLatin1String("JUROS"))
                t.SetValorMoraJuros(valor);
            else if (descricao == QLatin1String("MULTA"))
                t.SetValorMulta(valor);
            else if (descricao == QLatin1String("DESCONTOS"))
                t.SetValorDesconto(valor);
        }
        t.SetValorRecebido(jMoeda(e, QStringLiteral("valor_liquido_lancado")));
        // Rebuilds the gross amount from the net credit and the fee: 97.50 received plus a fee of
        // 2.50 gives 100.00 paid. It has to follow the loop that sets the fee.
        t.SetValorPago(t.ValorTarifa() + t.ValorRecebido());
    }
    // Still true when "data" was empty and also when every entry was filtered out; both are
    // reported as an empty list.
    if (usarPrimeiro)
        Rejeitar(primeiro, QStringLiteral("00"), QStringLiteral("Lista de retorno vazia!"));
}

} // namespace orlavo
