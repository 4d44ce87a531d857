/*
 * Shares this server's record and rooms through Redis and gathers those of the region's other
 * servers, on one background thread. Publish leaves the newest state under the lock; the thread
 * copies it, runs Refresh with the lock released and stores the result for TakeView, so neither
 * caller waits on the network. Commands are appended in batches and their replies read back in the
 * same order, which ties each reply to its command by index. A failed call closes the connection,
 * and the next Refresh opens a new one.
 */
#include "platform/net/RedisDirectory.h"

#include <hiredis/hiredis.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

namespace rp::net {
namespace {

// Splits into whole seconds and the microseconds left over: 0.5 becomes 0 s and 500000 us.
timeval ToTimeval(double seconds) {
  timeval tv{};
  tv.tv_sec = long(seconds);
  tv.tv_usec = long((seconds - double(tv.tv_sec)) * 1e6);
  return tv;
}

// Wall-clock time, because servers compare each other's expiry scores; their clocks must agree to
// well within ttlSeconds.
std::int64_t UnixMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Sixteen random hex digits, drawn anew for each directory, so a restarted server does not take up
// its old keys.
std::string FreshId() {
  std::random_device device;
  static const char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 16; ++i) id += kHex[device() % 16];
  return id;
}

// Frees the reply at the end of its scope, so whatever is needed from it must be copied out before
// then.
struct Reply {
  redisReply* r = nullptr;
  ~Reply() {
    if (r) freeReplyObject(r);
  }
};

}  // namespace

std::optional<RedisAddress> ParseRedisUrl(std::string_view text) {
  constexpr std::string_view kScheme = "redis://";
  if (text.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  text.remove_prefix(kScheme.size());
  if (!text.empty() && text.back() == '/') text.remove_suffix(1);
  RedisAddress a;
  const std::size_t colon = text.rfind(':');
  std::string_view host = text;
  if (colon != std::string_view::npos) {
    host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The number must use up the whole text: an empty port, "80x" and 70000 are all refused.
    if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) return std::nullopt;
    a.port = std::uint16_t(value);
  }
  if (host.empty() || host.size() > 253) return std::nullopt;
  for (char c : host)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return std::nullopt;
  a.host = std::string(host);
  return a;
}

// The lock guards stop, self, rooms and view. The connection and reachable belong to the thread
// while it runs; options, id and prefix are set before it starts and stay unchanged, so they are
// read without the lock.
struct RedisDirectory::Impl {
  DirectoryOptions options;
  std::string id = FreshId();
  std::string prefix;
  redisContext* redis = nullptr;
  bool reachable = true;  // as last logged: the first failure is logged, then the comeback

  std::mutex lock;
  std::condition_variable wake;
  bool stop = false;
  std::optional<ServerRecord> self;
  std::vector<RoomInfo> rooms;
  std::optional<DirectoryView> view;
  std::atomic<std::uint64_t> errors{0};
  std::thread thread;

  ~Impl() {
    if (redis) redisFree(redis);
  }

  void Log(const std::string& line) {
    if (options.log) options.log("directory: " + line);
  }

  // Counts every failure but logs just the first of a row. Callers build `why` as a string
  // beforehand, since errstr goes away with the context freed here.
  void Failed(const std::string& why) {
    errors.fetch_add(1);
    if (reachable) Log("Redis at " + options.redis.host + ":" + std::to_string(options.redis.port) + " " + why +
                       "; listing this server's rooms only until it is back");
    reachable = false;
    if (redis) redisFree(redis);
    redis = nullptr;
  }

  bool Connect() {
    if (redis) return true;
    redis = redisConnectWithTimeout(options.redis.host.c_str(), options.redis.port, ToTimeval(options.callTimeoutSeconds));
    if (!redis || redis->err) {
      Failed(redis ? std::string("cannot be reached (") + redis->errstr + ")" : std::string("cannot be reached"));
      return false;
    }
    // The connect timeout covers connecting alone; this one bounds the reads and writes that
    // follow.
    redisSetTimeout(redis, ToTimeval(options.callTimeoutSeconds));
    return true;
  }

  // Sends every appended command's reply through `take`; false (and the connection closed)
  // on the first failure.
  bool Replies(int count, const std::function<void(int, redisReply*)>& take) {
    for (int i = 0; i < count; ++i) {
      Reply reply;
      if (redisGetReply(redis, reinterpret_cast<void**>(&reply.r)) != REDIS_OK || !reply.r) {
        Failed(std::string("stopped answering (") + (redis && redis->errstr[0] ? redis->errstr : "no reply") + ")");
        return false;
      }
      // Even a refused command closes the connection: replies still unread would otherwise be
      // taken for answers to the next batch.
      if (reply.r->type == REDIS_REPLY_ERROR) {
        Failed(std::string("refused a call (") + reply.r->str + ")");
        return false;
      }
      take(i, reply.r);
    }
    return true;
  }

  std::optional<DirectoryView> Refresh(const ServerRecord& me, const std::vector<RoomInfo>& mine) {
    if (!Connect()) return std::nullopt;
    const long long ttlMs = (long long)(options.ttlSeconds * 1000.0);
    const long long now = (long long)UnixMs();
    const Bytes record = EncodeServerRecord(me);
    const Bytes roomBytes = EncodeRoomRecords(mine);
    const std::string servers = prefix + "servers";
    const std::string serverKey = prefix + "server:" + id;
    const std::string roomsKey = prefix + "rooms:" + id;
    // %b takes a pointer and a size_t length, so the encoded records may contain zero bytes.
    redisAppendCommand(redis, "SET %b %b PX %lld", serverKey.data(), serverKey.size(), record.data(), record.size(), ttlMs);
    redisAppendCommand(redis, "SET %b %b PX %lld", roomsKey.data(), roomsKey.size(), roomBytes.data(), roomBytes.size(),
                       ttlMs);
    // The score is the expiry time: at now = 1000000 with a 5 s ttl it is 1005000. Each refresh
    // pushes it forward, and the next command clears out ids whose score has passed, whichever
    // server they belong to.
    redisAppendCommand(redis, "ZADD %b %lld %b", servers.data(), servers.size(), now + ttlMs, id.data(), id.size());
    redisAppendCommand(redis, "ZREMRANGEBYSCORE %b -inf %lld", servers.data(), servers.size(), now);
    redisAppendCommand(redis, "ZRANGEBYSCORE %b %lld +inf", servers.data(), servers.size(), now);
    std::vector<std::string> ids;
    const bool ok = Replies(5, [&](int i, redisReply* r) {
      // Only the fifth reply, the list of live ids, carries data; the other four just have to
      // succeed. Our own id is skipped, and at most 1000 entries are looked at.
      if (i != 4 || r->type != REDIS_REPLY_ARRAY) return;
      for (std::size_t k = 0; k < r->elements && k < 1000; ++k)
        if (r->element[k]->type == REDIS_REPLY_STRING && std::string_view(r->element[k]->str, r->element[k]->len) != id)
          ids.emplace_back(r->element[k]->str, r->element[k]->len);
    });
    if (!ok) return std::nullopt;
    for (const std::string& other : ids) {
      const std::string a = prefix + "server:" + other, b = prefix + "rooms:" + other;
      redisAppendCommand(redis, "MGET %b %b", a.data(), a.size(), b.data(), b.size());
    }
    DirectoryView seen;
    seen.reachable = true;
    std::size_t bad = 0;
    const bool read = Replies(int(ids.size()), [&](int i, redisReply* r) {
      if (r->type != REDIS_REPLY_ARRAY || r->elements != 2) return ++bad, void();
      redisReply* rec = r->element[0];
      redisReply* list = r->element[1];
      if (rec->type != REDIS_REPLY_STRING || list->type != REDIS_REPLY_STRING) return;  // expired: gone
      auto server = DecodeServerRecord({reinterpret_cast<const std::uint8_t*>(rec->str), rec->len});
      auto listed = DecodeRoomRecords({reinterpret_cast<const std::uint8_t*>(list->str), list->len});
      // Reply i answers the MGET for ids[i], so a record naming another server is counted as bad.
      if (!server || !listed || server->id != ids[std::size_t(i)]) return ++bad, void();
      for (RoomInfo& room : *listed) seen.rooms.push_back({std::move(room), server->id});
      // Moved last, because the loop above still copies server->id into each room.
      seen.servers.push_back(std::move(*server));
    });
    if (!read) return std::nullopt;
    if (bad > 0) {
      errors.fetch_add(bad);
      Log(std::to_string(bad) + " server records that do not read were left out");
    }
    if (!reachable) Log("Redis at " + options.redis.host + ":" + std::to_string(options.redis.port) + " is back");
    reachable = true;
    return seen;
  }

  void Run() {
    std::unique_lock guard(lock);
    while (!stop) {
      // Copied under the lock so that Publish can replace both while Refresh is on the network.
      const std::optional<ServerRecord> me = self;
      const std::vector<RoomInfo> mine = rooms;
      guard.unlock();
      std::optional<DirectoryView> seen;
      if (me) {
        seen = Refresh(*me, mine);
        // An empty view replaces the old one, so rooms seen before the failure do not linger.
        // Before the first Publish no view is stored at all.
        if (!seen) seen = DirectoryView{};  // unreachable: no other server's rooms
      }
      guard.lock();
      if (seen) view = std::move(seen);
      // The predicate also catches a stop set during Refresh, when nobody was waiting for the
      // notification.
      wake.wait_for(guard, std::chrono::milliseconds(int(options.refreshSeconds * 1000.0)), [&] { return stop; });
    }
    guard.unlock();
    // Gone at once rather than after the keys expire; bounded like every call.
    if (redis) {
      // With no open connection this is skipped, and the keys are left to expire.
      const std::string a = prefix + "server:" + id, b = prefix + "rooms:" + id, s = prefix + "servers";
      redisAppendCommand(redis, "DEL %b %b", a.data(), a.size(), b.data(), b.size());
      redisAppendCommand(redis, "ZREM %b %b", s.data(), s.size(), id.data(), id.size());
      Replies(2, [](int, redisReply*) {});
    }
  }
};

RedisDirectory::RedisDirectory(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The thread works on a raw pointer to the Impl, so it must be joined before impl_ is destroyed.
RedisDirectory::~RedisDirectory() {
  {
    std::lock_guard guard(impl_->lock);
    impl_->stop = true;
  }
  impl_->wake.notify_all();
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::unique_ptr<RedisDirectory> RedisDirectory::Start(DirectoryOptions options) {
  auto impl = std::make_unique<Impl>();
  // Built before options is moved from on the next line.
  impl->prefix = "rallypoint:" + options.region + ":";
  impl->options = std::move(options);
  Impl* raw = impl.get();
  raw->thread = std::thread([raw] { raw->Run(); });
  return std::unique_ptr<RedisDirectory>(new RedisDirectory(std::move(impl)));
}

const std::string& RedisDirectory::serverId() const { return impl_->id; }

void RedisDirectory::Publish(ServerRecord self, std::vector<RoomInfo> rooms) {
  // Overrides whatever id the caller set, so the record matches the key it is stored under, as
  // readers check.
  self.id = impl_->id;
  bool first = false;
  {
    std::lock_guard guard(impl_->lock);
    first = !impl_->self;
    impl_->self = std::move(self);
    impl_->rooms = std::move(rooms);
  }
  if (first) impl_->wake.notify_all();
}

std::optional<DirectoryView> RedisDirectory::TakeView() {
  std::lock_guard guard(impl_->lock);
  std::optional<DirectoryView> v = std::move(impl_->view);
  // A moved-from optional still holds a value; without the reset the next call would return a
  // hollow view.
  impl_->view.reset();
  return v;
}

std::uint64_t RedisDirectory::errors() const { return impl_->errors.load(); }

}  // namespace rp::net
