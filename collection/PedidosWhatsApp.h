#pragma once
// "Pedidos WhatsApp": a customer's received WhatsApp messages of the last
// days, one header per day, voice messages with their transcription; a
// selected voice message can be transcribed and the text stored with it.
#include <QDate>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace orlavo::db { class Connection; }

namespace orlavo::cobranca {

struct ItemMensagem {
    bool cabecalho = false;   // a day header
    QString texto;            // "dd/mm/yyyy" for a header, "hh:mm - text" for a message
    int id = 0;               // the message (0 for a header)
    bool audio = false;
};

// The list for the number, from `diasAtras` days before `hoje` up to the end
// of `hoje`. An empty number gives an empty list and reads nothing.
QList<ItemMensagem> MensagensDoCliente(db::Connection& conn, const QString& telefone, int diasAtras, const QDate& hoje);

// The transcription of one voice message: the stored one, or the service's
// answer stored with the message. `transcrever` is the speech-to-text call
// (key and file given by the caller). Returns the message box text.
using Transcritor = std::function<bool(const QString& arquivo, QString& texto, QString& erro)>;
QString TranscreverMensagem(db::Connection& conn, int id, const QString& pastaMidias, const Transcritor& transcrever);

class TPedidosWhatsAppForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TPedidosWhatsAppForm1(QWidget* parent = nullptr);

    QPushButton* SpeedButton0;   // X
    QComboBox* ComboBox1;        // Hoje, Ontém, 2 Dias Atrás, 3 Dias Atrás
    QScrollArea* ScrollBoxMgClientes;
    QScrollArea* ScrollBoxPedidos;
    QPushButton* SpeedButton1;   // Importar Pedido

    void InicializarCliente(int codCliente, const QString& telefone);
    void ComboBox1Change();
    void SpeedButton1Click();

    // The message labels shown, in order (headers included).
    QList<QLabel*> Rotulos() const { return rotulos_; }
    // Selects a voice message's label (what a click does).
    void Selecionar(QLabel* rotulo);
    int MensagemSelecionada() const { return selecionada_; }

    // The speech-to-text call; tests replace it.
    static inline Transcritor Transcrever;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CarregarMensagens();
    int codCliente_ = 0;
    QString telefone_;
    QVBoxLayout* lista_;
    QList<QLabel*> rotulos_;
    int selecionada_ = 0;
};

inline QPointer<QWidget> PedidosWhatsAppForm1;

} // namespace orlavo::cobranca
