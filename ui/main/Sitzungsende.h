// What the end of the desktop session asks of the program before it ends it: the main window
// decides through this seam, which the program fills from Qt's session manager and tests
// script.
#pragma once

class TSitzungsende {
 public:
  virtual ~TSitzungsende() = default;
  // Whether the user may be asked now (reserves the asking for this program).
  virtual bool DarfFragen() = 0;
  // The session is not to end.
  virtual void Abbrechen() = 0;
  // The asking is over.
  virtual void Freigeben() = 0;
};
