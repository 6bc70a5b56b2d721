// Windows of the program and the layer's own front-to-back window list.
#pragma once
#include <QObject>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;
class QMainWindow;

namespace tl {

class MenuBar;
class WindowWidget;
class Control;

class Window : public QObject {
  Q_OBJECT
 public:
  struct Layout {
    QString title = QStringLiteral("Untitled");
    // The window's Width and Height, as an arrangement sets them (see Left, Top, Width, Height).
    int width = 320;
    int height = 160;
    // A window whose controls fill a fixed area gives that area's size instead: width and height are
    // then the content's, below the menu bar.
    bool contentSize = false;
    int minWidth = 64, minHeight = 64, maxWidth = 32000, maxHeight = 32000;
    bool closeBox = true;
    bool resizable = true;
    bool visible = true;
    bool staggered = true;  // each new window offset from the one before
    bool toolWindow = false;
    bool keptLast = false;  // stands last in the window list at all times
    MenuBar* menuBar = nullptr;
  };

  explicit Window(const Layout& layout);
  ~Window() override;

  // Runs the open event; subclasses call it at the end of their constructor (after their controls).
  void open();

  QString Title() const;
  void setTitle(const QString& title);
  bool Visible() const { return visible_; }
  void setVisible(bool on);  // the visibility flag: shows or hides without activating
  bool HasCloseBox() const { return layout_.closeBox; }
  bool isClosed() const { return closed_; }
  bool isKeptLast() const { return layout_.keptLast; }

  // One meaning for every caller (creation, arrangements, stored bounds): Top is the top of the menu
  // bar, with the title bar above it; Left, Width and Height take in the frame's side and bottom
  // borders. What is set reads back, also once the window manager has framed a window placed before.
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void setBounds(int left, int top, int width, int height);
  void setPosition(int left, int top);
  void setSize(int width, int height);
  int MinWidth() const { return layout_.minWidth; }
  int MinHeight() const { return layout_.minHeight; }

  void Show();        // visible, in front, activated at once
  void Hide();
  void Close();       // runs the close events; the object is deleted later
  void ShowModal();   // Show, then waits in a nested event loop until the window closes

  // Menu commands bound by item name; the handler returns true when it handled the command.
  void AddMenuHandler(const QString& itemName, std::function<bool()> handler);
  bool runMenuHandler(const QString& itemName);
  bool hasMenuHandler(const QString& itemName) const;

  QWidget* content() const;   // the area controls are placed in
  int contentWidth() const;   // the content's size, below the menu bar: what layouts and pictures fill
  int contentHeight() const;
  QWidget* widget() const;    // the top-level widget
  MenuBar* menuBar() const { return layout_.menuBar; }

  // The window owns its controls: they are deleted, with their widgets, when the window is.
  void registerControl(Control* c);

  // Events, to be overridden.
  virtual void Event_Open() {}
  virtual bool Event_CancelClose(bool appQuitting) { return false; }
  virtual void Event_Close() {}
  virtual void Event_Activate() {}
  virtual void Event_Deactivate() {}
  virtual bool Event_KeyDown(const QString& key) { return false; }
  virtual bool Event_MouseDown(int x, int y) { return false; }
  virtual void Event_Resized() {}
  virtual void Event_EnableMenuItems() {}

  // Called by the widget.
  void widgetResized();
  void widgetCloseRequested();
  void widgetActivated();
  void widgetFramed();  // the window manager has put its frame around the window

 private:
  friend class WindowList;
  void applyLimits(const QMargins& frame);

  Layout layout_;
  WindowWidget* widget_ = nullptr;
  bool visible_ = false;
  bool closed_ = false;
  bool closing_ = false;
  std::map<QString, std::function<bool()>> menuHandlers_;
  std::vector<std::unique_ptr<Control>> controls_;
  int lastWidth_ = 0, lastHeight_ = 0;
  // The bounds last asked for and the frame they were worked out with, which for a window not yet
  // framed is only the frame seen around another window.
  QPoint placed_;
  QSize sized_;  // invalid while the size came from a content size
  QMargins frameUsed_;
  bool framed_ = false;
};

// The front-to-back list of every window of the program (visible or not).
class WindowList {
 public:
  static int WindowCount();
  static Window* WindowAt(int i);   // 0 is the front-most
  static int indexOf(const Window* w);
  static Window* activeWindow();    // the window whose activation ran last (none while in background)

  // A window kept last stays behind every other one: nothing moves a window behind it, and it
  // never comes forward itself.
  static void add(Window* w, bool atFront);
  static void remove(Window* w);
  static void toFront(Window* w);
  static void toBack(Window* w);
  static Window* rearMost();        // the rear-most window that is not kept last
  static void activate(Window* w);      // synchronous activation (deactivating the previous one)
  static void deactivateActive();
  // After a window closed or hid, activation is queued: when the current command has finished,
  // the window then in front gets its activation, once (none when every window went).
  static void queueActivation();
  static void deliverActivation();
  static void wmActivated(Window* w);   // the window manager gave the window the focus
  // A message box closed: the window in front gets the activation back (none when it still has it)
  // and the desktop's focus, wherever the window manager puts the focus meanwhile.
  static void modalBoxClosed();
  static void closeAll();               // closes every window, front to back
};

// While one exists, a window that is shown comes up in front without taking the desktop's focus,
// so the window manager has no focus change of its own to report for it later (for windows shown
// in a burst, such as the clipboards coming back at a launch). Our own activation runs as usual.
class QuietShows {
 public:
  QuietShows();
  ~QuietShows();
  QuietShows(const QuietShows&) = delete;
  QuietShows& operator=(const QuietShows&) = delete;
};

// Staggered placement of new windows.
QPoint nextStaggeredPosition(int width, int height);

}  // namespace tl
