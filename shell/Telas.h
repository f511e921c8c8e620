#pragma once
// Screen hosting in one place: the global instance of every screen, freeing
// the open screens in a fixed order, and the embedded-screen placement rules.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace orlavo::telas {

// A screen's global instance, known by its name ("CadClientesForm1"). The
// screen's own file registers it; a QPointer clears itself when the screen goes.
void RegistrarGlobal(const QString& nome, QPointer<QWidget>* global);
QPointer<QWidget>* Global(const QString& nome);

// Frees every screen the main menu, the control panel and the registers may
// have left open, each only when its global is set, clearing the global first.
void FecharFormularios();
// The order FecharFormularios frees them in.
const QStringList& OrdemFechamento();

// Embedded screens take the room they get (shell/AcomodarTela.h): bounded
// by the panel from their position on, down to their laid-out minimum, and
// scrolled only when they cannot shrink into it.
// Embeds `tela` in `painel` at a position.
void Embutir(QWidget* tela, QWidget* painel, int top, int left);
// Embeds `tela` in `painel` at `posicao` (panel coordinates) when the size
// it takes there fits; otherwise moves it up and left only as far as it
// needs to fit, never past the panel's top-left corner.
void EmbutirNaPosicao(QWidget* tela, QWidget* painel, const QPoint& posicao);
// Embeds `tela` centred in `painel` (integer halves); `descontoAltura` is
// taken from the panel's height half as the main window's bottom strip asks.
void EmbutirCentralizado(QWidget* tela, QWidget* painel, int descontoAltura = 0);
// Embeds `tela` filling `painel`, and keeps it filling the panel when the
// panel changes size.
void EmbutirPreenchendo(QWidget* tela, QWidget* painel);

// Makes Esc close the window (the key is swallowed) for the screens that close on Esc.
void FecharComEsc(QWidget* tela);

// Shows a modal screen and frees it afterwards, clearing its global.
int ExibirModal(QWidget* tela, QPointer<QWidget>* global = nullptr);

// Screens of the later subsystems are created through factories that their
// libraries register at start-up, so that the shell needs no link to them.
// Registering an empty factory removes the class's; RegistrarFabrica returns
// the factory it replaced (empty when none).
using Fabrica = std::function<QWidget*(QWidget* parent)>;
Fabrica RegistrarFabrica(const QString& classe, Fabrica fabrica);
// The class's factory (empty when none).
Fabrica FabricaDe(const QString& classe);
bool TemFabrica(const QString& classe);
// The classes that have a factory, in name order.
QStringList Fabricas();
// A new screen of the class, or nullptr when no factory is registered.
QWidget* Criar(const QString& classe, QWidget* parent = nullptr);

// What a menu entry whose screen is not built yet says: the entry's caption
// and "Esta tela ainda não está disponível." (never an internal class name).
QString TextoTelaNaoDisponivel(const QString& legenda);
void TelaNaoDisponivel(const QString& legenda);

// The close guard of the billing-limit screens: set by the billing-limit
// menu; the main window asks it before switching screens or closing. Null
// when no such screen exists; answering false keeps the current screen.
using GuardaTroca = std::function<bool()>;
void DefinirGuardaTroca(GuardaTroca guarda);
bool PodeTrocarFormulario();

} // namespace orlavo::telas
