#pragma once

#include <filesystem>
#include <string>

#include <httplib.h>

#include "GuardedHttpServer.h"
#include "MakerServer.h"
#include "support/LoopbackServer.h"

/// A MakerServer on 127.0.0.1 with a port the system picks, serving until destroyed.
class LoopbackMakerServer {
 public:
  explicit LoopbackMakerServer(tambrel_server::MakerServer::Settings settings) : maker_(std::move(settings)) {
    loaded_ = maker_.Load(&loadError_);
    maker_.Mount(server_.http());
    server_.Start();
  }

  /// Bound and its state read.
  bool ready() const { return server_.bound() && loaded_; }
  const std::string& loadError() const { return loadError_; }
  std::string url() const { return server_.url(); }
  httplib::Client client() const { return server_.client(); }
  const tambrel_server::MakerServer& maker() const { return maker_; }

 private:
  tambrel_server::MakerServer maker_;
  bool loaded_ = false;
  std::string loadError_;
  // Last, so that it stops answering before the maker's state goes.
  testing_support::BasicLoopbackServer<tambrel_server::GuardedHttpServer> server_;
};
