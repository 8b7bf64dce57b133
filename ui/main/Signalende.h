// The signals by which a session ends its programs (SIGTERM, SIGHUP, SIGINT) end this one in
// order: the handler only writes a byte into a pipe, and whichever event loop runs (the main
// loop, a modal window's, or a transfer's pause that processes events) reads it and calls
// `beiSignal` there.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

class QSocketNotifier;

class TSignalende : public QObject {
 public:
  explicit TSignalende(std::function<void()> beiSignal);
  // Puts the handlers back that were in force before and closes the pipe.
  ~TSignalende() override;
  TSignalende(const TSignalende&) = delete;
  TSignalende& operator=(const TSignalende&) = delete;

 private:
  std::function<void()> BeiSignal;
  std::unique_ptr<QSocketNotifier> Melder;
};
