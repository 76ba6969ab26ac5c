/*
 * Runs HTTP exchanges on libcurl's multi interface, a little at a time from the loop, without
 * blocking a frame. Send prepares an exchange and puts it in the shared table of transfers, and
 * PumpHttp advances them and finishes those that are done. A finished, refused or cancelled
 * exchange posts its response as an event, so handlers run from the loop's delivery and not from
 * inside libcurl. The table owns the running exchanges, while the loop only watches them through
 * weak pointers.
 */
#include "engine/io/http_client.h"

#include <curl/curl.h>

#include <map>
#include <memory>

#include "engine/base/immortal.h"
#include "engine/io/io.h"
#include "engine/io/loop.h"
#include "engine/io/url.h"

namespace wk {
namespace {

constexpr long kMaxRedirects = 5;

/// The transfers in progress.
class Exchange;
// Keyed by the easy handle, which is how libcurl names a finished transfer. `multi` stays null
// until the first Send.
struct Transfers {
    CURLM* multi = nullptr;
    std::map<CURL*, std::shared_ptr<Exchange>> running;
};

/// One transfer and everything that libcurl points into while it runs.
class Exchange final : public Io::detail::Activity {
public:
    Exchange(HttpRequest request, std::function<void(const HttpResponse&)> onDone)
        : request_(std::move(request)), onDone_(std::move(onDone)), url_(Url::Parse(request_.url)) {}
    ~Exchange() override {
        // The handle must have left the multi handle by now, which PumpHttp and Cancel see to. The
        // headers go after it, since libcurl uses the list without copying it.
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
    }

    // Only loopback exchanges hold up Settle; a remote server may take as long as it likes.
    bool IsBusy() const override { return url_ && url_->IsLoopback(); }

    void Cancel() override {
        auto& [multi, running] = Immortal<Transfers>();
        const auto entry = running.extract(easy_);  // Keeps this alive until it returns.
        // Already finished or cancelled, so its response has been posted and must not be posted
        // twice.
        if (entry.empty()) return;
        curl_multi_remove_handle(multi, easy_);
        Deliver({.error = Io::kCancelled, .cancelled = true});
    }

    /// Null when the address is not one we fetch.
    CURL* Prepare() {
        if (!url_ || !url_->IsHttp()) return nullptr;
        easy_ = curl_easy_init();
        for (const auto& [name, value] : request_.headers) {
            headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
        }
        // A header without a value tells libcurl not to send its own. Otherwise a larger POST
        // could pause for the server's go-ahead before sending its body.
        headers_ = curl_slist_append(headers_, "Expect:");
        curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT, static_cast<long>(request_.timeoutSeconds));
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        // A cancel in the middle of a name lookup leaves the lookup to end by itself instead of waiting for it.
        curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Exchange::OnData);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        // An empty proxy also overrides one set in the environment, which could not reach this
        // machine's own loopback.
        if (url_->IsLoopback()) curl_easy_setopt(easy_, CURLOPT_PROXY, "");
        if (request_.method == HttpRequest::Method::Post) {
            // libcurl does not copy the body, so it has to stay in `request_` until the transfer
            // ends. With an explicit size it may contain zero bytes.
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request_.body.data());
        } else {
            // Only a GET follows redirects: a POST carries credentials.
            curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
            // An exchange that began on https cannot be led down to plain http.
            curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, url_->IsSecure() ? "https" : "http,https");
        }
        return easy_;
    }

    // Any HTTP status, 404 included, counts as a result here. On a failure the part of the reply
    // that did arrive is left out. Send also calls this without a handle, which works because only
    // the success branch uses it.
    void Finish(CURLcode result) {
        HttpResponse response;
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(reply_);
        } else {
            response.error = curl_easy_strerror(result);
        }
        Deliver(std::move(response));
    }

private:
    static std::size_t OnData(char* data, std::size_t, std::size_t size, void* user) {
        auto& self = *static_cast<Exchange*>(user);
        // Taking fewer bytes than offered makes libcurl fail the transfer. A reply of exactly
        // `maxReplyBytes` passes; one byte more does not.
        if (self.reply_.size() + size > self.request_.maxReplyBytes) return 0;
        self.reply_.append(data, size);
        return size;
    }

    void Deliver(HttpResponse response) {
        if (!onDone_) return;
        // The event owns the handler and the response, since the exchange may be gone before it
        // runs.
        Io::detail::Post(source_, [onDone = std::move(onDone_), response = std::move(response)] { onDone(response); });
    }

    HttpRequest request_;
    std::function<void(const HttpResponse&)> onDone_;
    std::optional<Url> url_;
    // Taken on construction, so if two exchanges end before the same delivery, the one sent first
    // is answered first, whichever finished first.
    std::uint64_t source_ = Io::detail::NewSource();
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string reply_;
};

}  // namespace

void Http::Send(HttpRequest request, std::function<void(const HttpResponse&)> onDone) {
    auto& [multi, running] = Immortal<Transfers>();
    if (multi == nullptr) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    auto exchange = std::make_shared<Exchange>(std::move(request), std::move(onDone));
    CURL* easy = exchange->Prepare();
    if (easy == nullptr) {
        exchange->Finish(CURLE_URL_MALFORMAT);
        return;
    }
    curl_multi_add_handle(multi, easy);
    running.emplace(easy, exchange);
    // Added to the table first, because Cancel answers only an exchange that it finds there.
    if (Io::detail::IsCancelling()) return exchange->Cancel();
    Io::detail::Watch(std::move(exchange));
}

Task<HttpResponse> Http::Fetch(HttpRequest request) {
    TaskSource<HttpResponse> source;
    // Failures and cancels also arrive as a result, so the awaiting code has to look at the
    // response.
    Send(std::move(request), [source](const HttpResponse& response) { source.SetResult(response); });
    return source.GetTask();
}

bool Io::detail::PumpHttp() {
    auto& [multi, running] = Immortal<Transfers>();
    if (running.empty()) return false;
    int remaining = 0;
    curl_multi_perform(multi, &remaining);
    bool finished = false;
    while (const CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The extracted entry keeps the exchange, and with it the handle, alive until the end of
        // this round. The message is read before the handle is removed, as removing it invalidates
        // the message.
        const auto entry = running.extract(message->easy_handle);
        entry.mapped()->Finish(message->data.result);
        curl_multi_remove_handle(multi, entry.key());
        finished = true;
    }
    return finished;
}

}  // namespace wk
