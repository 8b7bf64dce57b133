// The windows of the program: created once, in a fixed order, they live for the whole run;
// each is reached through the global of its name (shared/Fensterregister.h).
#pragma once

#include <memory>

#include "platform/Plattform.h"

#include "shared/Fensterregister.h"

class QtPlattform;
class TSignalende;

// The program's start: ignores SIGXFSZ and SIGPIPE, gives the windows the program's icon,
// creates the windows in the program's order and installs the Qt platform for the engine;
// SIGTERM, SIGHUP and SIGINT end the program as a close with nobody to ask (a transfer stops at
// its next safe point, then the main loop ends), and the session manager's save request asks
// the close question where it may (it never restarts the program). The destructor takes the
// platform back and destroys the windows, the main window first.
class TFormulare {
 public:
  TFormulare();
  ~TFormulare();
  TFormulare(const TFormulare&) = delete;
  TFormulare& operator=(const TFormulare&) = delete;

  // Runs the main loop (not at all when a signal came while a box of the start waited); when a
  // signal ended it, the main window's end with nobody to ask follows. Returns the loop's
  // result (0 after a signal).
  int Laufe();

 private:
  std::unique_ptr<TIDD_MAIN> Main;
  std::unique_ptr<TIDD_BUCHUNGEN> Buchungen;
  std::unique_ptr<TIDD_PERSONEN> Personen;
  std::unique_ptr<TIDD_SYSTEMDATA> SystemData;
  std::unique_ptr<TIDD_PROFIL> Profil;
  std::unique_ptr<TIDD_FEIERTAG> Feiertag;
  std::unique_ptr<TIDD_DOORDATA> DoorData;
  std::unique_ptr<TIDC_INPUT> Input;
  std::unique_ptr<TIDD_CHANGE_PERSON> ChangePerson;
  std::unique_ptr<TIDD_SEND_DATA> SendData;
  std::unique_ptr<TIDD_BUILD_FD> BuildFd;
  std::unique_ptr<TIDD_COMM> Comm;
  std::unique_ptr<TIDD_PASSWD> Passwd;
  std::unique_ptr<TIDD_ADVANCED> Advanced;
  std::unique_ptr<TIDD_STATUS> Status;
  std::unique_ptr<TIDD_EDIT_DOORTIMELINE> EditDoorTimeline;
  std::unique_ptr<TIDD_EDIT_TIMELINE> EditTimeline;
  std::unique_ptr<TIDD_SPECIAL> Special;
  std::unique_ptr<TIDD_ABOUT> About;
  std::unique_ptr<TIDD_PRINT> Print;
  std::unique_ptr<QtPlattform> Plattform;
  std::unique_ptr<TSignalende> Signale;
  plattform::Plattform* Vorher = nullptr;
};
