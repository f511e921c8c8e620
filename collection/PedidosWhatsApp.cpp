/*
 * Shows a customer's incoming messages from DIGISACMENSAGENS as one label per item and turns a
 * selected voice message into text. InicializarCliente sets the customer and loads the list;
 * changing the period loads it again, with the combo box index used directly as the number of days
 * back. A click on a voice label reaches Selecionar through the event filter, and the message id
 * it keeps in selecionada_ is what the button later passes to TranscreverMensagem. Each load
 * deletes the labels and clears the selection, so selecionada_ is either 0 or the id of a label on
 * screen.
 */
#include "collection/PedidosWhatsApp.h"

#include "collection/messaging/TranscricaoAudio.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/ProtectedSettings.h"
#include "shell/Comum.h"
#include "shell/ModuloDados.h"
#include "shell/NomesTelas.h"
#include "shell/PainelTitulo.h"
#include "shell/uVisualCRM.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orlavo::cobranca {

QList<ItemMensagem> MensagensDoCliente(db::Connection& conn, const QString& telefone, int diasAtras, const QDate& hoje)
{
    QList<ItemMensagem> out;
    const QString fone = telefone.trimmed();
    if (fone.isEmpty()) return out;
    db::Query q(&conn);
    q.SQL().SetText("SELECT ID, DATAHORA, TIPO, TEXTO, TRANSCRICAO FROM DIGISACMENSAGENS WHERE TELEFONE = :Par0 AND "
                    "DATAHORA >= :Par1 AND DATAHORA < :Par2 AND ISFROMME = 'N' ORDER BY DATAHORA, ID");
    q.Params(0).AsString(fone);
    // The range is half-open, midnight to midnight: with hoje 10/05 and diasAtras 2 it runs from
    // 08/05 00:00 up to, but not including, 11/05 00:00. Today is therefore included whatever the
    // start.
    q.Params(1).AsDateTime(QDateTime(hoje.addDays(-diasAtras), QTime(0, 0)));
    q.Params(2).AsDateTime(QDateTime(hoje.addDays(1), QTime(0, 0)));
    q.Open();
    QDate dia;
    for (q.First(); !q.Eof(); q.Next()) {
        const QDateTime quando = q.FieldByName("DATAHORA").AsDateTime();
        // dia starts invalid, so the first row opens a header. One header per day depends on the
        // query's order by DATAHORA.
        if (!dia.isValid() || quando.date() != dia) {
            dia = quando.date();
            out.append({true, dia.toString(QStringLiteral("dd/MM/yyyy")), 0, false});
        }
        const QString tipo = q.FieldByName("TIPO").AsString().trimmed();
        QString texto = q.FieldByName("TEXTO").AsString();
        const bool audio = tipo.compare(QLatin1String("audio"), Qt::CaseInsensitive) == 0;
        if (audio) {
            const QString transcricao = q.FieldByName("TRANSCRICAO").AsString();
            texto = transcricao.trimmed().isEmpty() ? QStringLiteral("[Áudio não transcrito]")
                                                    : QStringLiteral("[Áudio] ") + transcricao;
        }
        // Messages without text show their type instead, so a type "image" gives "[image]". Audio
        // never gets here empty, because its placeholder was set above.
        if (texto.trimmed().isEmpty()) texto = '[' + tipo + ']';
        out.append({false, quando.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") + texto,
                    q.FieldByName("ID").AsInteger(), audio});
    }
    return out;
}

QString TranscreverMensagem(db::Connection& conn, int id, const QString& pastaMidias, const Transcritor& transcrever)
{
    db::Query q(&conn);
    q.SQL().SetText("SELECT TRANSCRICAO FROM DIGISACMENSAGENS WHERE ID = :Par0");
    q.Params(0).AsInteger(id);
    q.Open();
    if (q.IsEmpty()) return QStringLiteral("Mensagem não localizada.");
    const QString guardada = q.Fields(0).AsString();
    q.Close();
    // A stored transcription is returned without calling the service. A blank one counts as not
    // transcribed.
    if (!guardada.trimmed().isEmpty()) return guardada;
    QString texto, erro;
    // The media file is found by the message id alone: id 57 is read from Digisac_57.ogg.
    const QString arquivo = QDir(pastaMidias).filePath(QStringLiteral("Digisac_%1.ogg").arg(id));
    // On failure the error text becomes the result and nothing is stored, so a later attempt calls
    // the service again.
    if (!transcrever(arquivo, texto, erro)) return erro;
    db::Query u(&conn);
    u.SQL().SetText("UPDATE DIGISACMENSAGENS SET TRANSCRICAO = :Par0 WHERE ID = :Par1");
    u.Params(0).AsString(texto);
    u.Params(1).AsInteger(id);
    u.ExecSQL();
    return texto;
}

TPedidosWhatsAppForm1::TPedidosWhatsAppForm1(QWidget* parent) : QDialog(parent)
{
    setObjectName(telas::kPedidosWhatsAppForm1);
    setWindowTitle(QStringLiteral("Pedidos WhatsApp"));
    resize(820, 560);
    auto* titulo = shell::CriarPainelTitulo(this, QStringLiteral(" Pedidos WhatsApp"), &SpeedButton0);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontém"), QStringLiteral("2 Dias Atrás"),
                         QStringLiteral("3 Dias Atrás")});
    // Builds a titled group around a new scroll area and hands that area back through the pointer,
    // which fills the public member.
    const auto area = [this](const QString& legenda, QScrollArea** rolagem) {
        auto* grupo = new QGroupBox(legenda, this);
        auto* l = new QVBoxLayout(grupo);
        *rolagem = new QScrollArea(grupo);
        (*rolagem)->setWidgetResizable(true);
        l->addWidget(*rolagem);
        return grupo;
    };
    auto* areas = new QHBoxLayout;
    areas->addWidget(area(QStringLiteral("Mensagens do Cliente"), &ScrollBoxMgClientes), 2);
    areas->addWidget(area(QStringLiteral("Pedidos do Cliente"), &ScrollBoxPedidos), 1);
    auto* conteudo = new QWidget;
    // The layout has to be on the widget before setWidget, otherwise Qt does not show what is
    // added later. Aligning it to the top keeps a short list from spreading over the full height.
    lista_ = new QVBoxLayout(conteudo);
    lista_->setAlignment(Qt::AlignTop);
    ScrollBoxMgClientes->setWidget(conteudo);
    ScrollBoxPedidos->setWidget(new QWidget);
    SpeedButton1 = new QPushButton(QStringLiteral("Importar Pedido"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(ComboBox1);
    layout->addLayout(areas, 1);
    layout->addWidget(SpeedButton1);
    connect(SpeedButton0, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the items are added, because filling an empty combo box moves its index from
    // -1 to 0 and emits this signal.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TPedidosWhatsAppForm1::ComboBox1Change);
    connect(SpeedButton1, &QPushButton::clicked, this, &TPedidosWhatsAppForm1::SpeedButton1Click);
    visual::AplicarVisualCRM(this);
}

void TPedidosWhatsAppForm1::InicializarCliente(int codCliente, const QString& telefone)
{
    codCliente_ = codCliente;
    telefone_ = telefone.trimmed();
    // Blocks the change signal so that going back to "Hoje" does not load by itself. The explicit
    // call below then loads exactly once, even when the index was already 0.
    const QSignalBlocker b(ComboBox1);
    ComboBox1->setCurrentIndex(0);
    CarregarMensagens();
}

void TPedidosWhatsAppForm1::ComboBox1Change()
{
    CarregarMensagens();
}

void TPedidosWhatsAppForm1::CarregarMensagens()
{
    // Deleting a label also takes it out of its parent and of the layout, so only the pointers in
    // rotulos_ remain to be cleared.
    for (QLabel* r : rotulos_) delete r;
    rotulos_.clear();
    selecionada_ = 0;
    if (telefone_.isEmpty()) return;
    const QList<ItemMensagem> itens =
        MensagensDoCliente(*shell::MD->ZConnection1, telefone_, std::max(0, ComboBox1->currentIndex()), QDate::currentDate());
    QWidget* conteudo = ScrollBoxMgClientes->widget();
    // Painting is held back while the labels are added, so a long list appears in one step.
    conteudo->setUpdatesEnabled(false);
    for (const ItemMensagem& m : itens) {
        auto* r = new QLabel(m.texto, conteudo);
        if (m.cabecalho) {
            QFont f = r->font();
            f.setBold(true);
            r->setFont(f);
            r->setAlignment(Qt::AlignCenter);
        } else {
            r->setWordWrap(true);
            r->setContentsMargins(8, 0, 8, 4);
            // The id travels with the label as a property, which Selecionar reads back.
            r->setProperty("idMensagem", m.id);
            if (m.audio) {
                r->setProperty("audio", true);
                r->setCursor(Qt::PointingHandCursor);
                // Only voice labels get the filter, so clicks on headers and text messages never
                // reach Selecionar.
                r->installEventFilter(this);
            }
        }
        lista_->addWidget(r);
        rotulos_ << r;
    }
    conteudo->setUpdatesEnabled(true);
    ScrollBoxMgClientes->ensureVisible(0, 0);
}

void TPedidosWhatsAppForm1::Selecionar(QLabel* rotulo)
{
    // Anything but a voice label is ignored and leaves the current selection as it is.
    if (!rotulo || !rotulo->property("audio").toBool()) return;
    for (QLabel* r : rotulos_) r->setStyleSheet({});
    rotulo->setStyleSheet(QStringLiteral("background: #cfe3ff;"));
    selecionada_ = rotulo->property("idMensagem").toInt();
}

bool TPedidosWhatsAppForm1::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress)
        if (auto* r = qobject_cast<QLabel*>(o)) Selecionar(r);
    // The press is not consumed: it goes on to the label after the selection is made.
    return QDialog::eventFilter(o, e);
}

void TPedidosWhatsAppForm1::keyPressEvent(QKeyEvent* e)
{
    // This screen does not close on Esc.
    if (e->key() == Qt::Key_Escape) {
        // QDialog's own handler would reject the dialog on Esc, so the key is accepted here and
        // not passed on.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TPedidosWhatsAppForm1::SpeedButton1Click()
{
    if (selecionada_ <= 0) {
        ShowMessage(QStringLiteral("Selecione uma mensagem de áudio."));
        return;
    }
    // A replacement set in the static Transcrever wins. Without one, the lambda reads the key and
    // address only when TranscreverMensagem really needs the service.
    Transcritor transcrever = Transcrever;
    if (!transcrever)
        transcrever = [](const QString& arquivo, QString& texto, QString& erro) {
            return mensagens::TranscreverAudio(shell::ChaveOpenAI(), arquivo, texto, erro,
                                               ProtectedSettings::get(QStringLiteral("OpenAIUrl")));
        };
    // Database or service exceptions end here as an error message instead of leaving a Qt slot.
    try {
        ShowMessage(TranscreverMensagem(*shell::MD->ZConnection1, selecionada_, paths::under(QStringLiteral("MidiasDigisac")),
                                        transcrever));
    } catch (const std::exception& e) {
        messages().error(QString::fromUtf8(e.what()));
    }
}

} // namespace orlavo::cobranca
