// The tests' file server: what it serves of its folder, and that nothing outside it is served.
#include "tools/loopback-server/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_folder.h"

namespace {

// Sends one request head and reads the whole answer.
std::string Fetch(std::uint16_t port, const std::string& head) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  std::string answer;
  // A refused connection or a short send skips the reading, so the caller gets an empty answer and
  // its comparisons fail.
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      send(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size())) {
    char buffer[4096];
    // Reads until recv gives 0 or an error, so the end of the answer is the server closing the
    // connection; Content-Length is not looked at here.
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return answer;
}

TEST(LoopbackFileServer, ServesTheFilesOfItsFolderOnlyAndKeepsTheRequests) {
  ScratchFolder root;
  ScratchFolder outside;
  // The file really exists, so a 404 for it cannot come merely from a missing name.
  outside.Put("secret", "no");
  std::filesystem::create_directories(root + "data/issue");
  root.Put("data/issue/mcode1.dat", "dictionary");
  LoopbackFileServer server(root.path());
  ASSERT_TRUE(server.Start());
  EXPECT_EQ(server.Host(), "127.0.0.1:" + std::to_string(server.Port()));

  const std::string file = Fetch(server.Port(), "GET /data/issue/mcode1.dat HTTP/1.1\r\nAccept-Language: ja\r\n\r\n");
  EXPECT_EQ(file.substr(0, 15), "HTTP/1.1 200 OK");
  EXPECT_NE(file.find("Content-Length: 10\r\n"), std::string::npos);
  EXPECT_EQ(file.substr(file.size() - 10), "dictionary");
  // One ".." climbs from the root to its parent. The percent-encoded form below starts in /data
  // and so needs two; substr(4) cuts the leading "/../" to put them in its place.
  const std::string escaped = "/../" + std::filesystem::path(outside.path()).filename().string() + "/secret";
  for (const std::string& path : {std::string("/data/issue/none"), std::string("/data"), escaped,
                                  std::string("/data/%2E%2E/%2E%2E/") + escaped.substr(4)}) {
    EXPECT_EQ(Fetch(server.Port(), "GET " + path + " HTTP/1.1\r\n\r\n").substr(0, 12), "HTTP/1.1 404") << path;
  }
  const std::vector<ServedRequest> requests = server.Requests();
  // One served request and four answered with 404: refused requests are kept too, in order of
  // arrival.
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[0].path, "/data/issue/mcode1.dat");
  // Sent as "Accept-Language", found in lower case, and without the space after the colon.
  EXPECT_EQ(requests[0].Header("accept-language"), "ja");
}

}  // namespace
