// Placeholder: replaced by the libcurl engine.
#include "platform/HttpEngine.h"

struct HttpEngine::Impl {};
HttpEngine::HttpEngine(Clock &) : d(std::make_unique<Impl>()) {}
// Defaulted here, after the definition of Impl, because the unique_ptr needs the complete type to
// delete it.
HttpEngine::~HttpEngine() = default;
quint64 HttpEngine::Start(const QString &, qint64, int, Completion) { return 0; }
void HttpEngine::Cancel(quint64) {}
void HttpEngine::SetResolverSeam(ResolverSeam) {}
QByteArray HttpEngine::EncodeTarget(const QString &url) { return url.toUtf8(); }
