// What a client is told when a storage system, the settings or its own request are at fault.
#include "harness/model_test.h"

#include "cmpikit/implementation.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

namespace quarn::test {
namespace {

using testing::AllOf;
using Failures = ModelTest;

TEST_F(Failures, ABadReplyIsNamedAndTheOtherSystemIsStillDelivered)
{
    // Each case pairs a fault with a text that the error must contain. Where the connection ends
    // without a usable reply, that text is the name of the request that was under way.
    const std::pair<decltype(Fault::how), const char*> cases[] = {
        {Refuse{13115, "Out of order"}, "Out of order"},
        {HttpError{503}, "HTTP status 503"},
        {DropMidReply{}, "system-get-info"},
        {Close{}, "system-get-info"},
        {IllFormed{}, "ill-formed"},
        {MissingElements{}, "the reply lacks"},
    };
    for (const auto& [how, text] : cases) {
        lab.fail({.system = "alpha", .how = how});
        const auto nodes = cim.enumerate("QUARN_Node");
        // The fault is set for alpha alone, whose address is 127.0.0.11. The status must name that
        // address together with the cause.
        EXPECT_THAT(nodes, FailsWith(CMPI_RC_ERR_FAILED, AllOf(HasSubstr("127.0.0.11"), HasSubstr(text))));
        EXPECT_TRUE(nodes.finished);
        // Failure and data arrive together: the status is an error, yet the instance of beta has
        // been delivered. Code that stopped at the first failing system would lose it.
        EXPECT_THAT(texts(nodes.value, "ElementName"), ElementsAre("beta"));
        EXPECT_THAT(logged(), Contains(HasSubstr("Unable to get Filer data: 127.0.0.11, reason: ")));

        const auto links = cim.enumerateNames("QUARN_StorageSystemNode");
        EXPECT_THAT(links, FailsWith(CMPI_RC_ERR_FAILED, HasSubstr(text)));
        EXPECT_THAT(links.value, SizeIs(1));
        // Lifts the fault so that the next case meets only its own.
        lab.heal();
    }
}

TEST_F(Failures, ASystemThatCannotBeEnteredIsNamedWithoutItsPassword)
{
    // The certificate is copied to this lab's directory, so the path stays usable after the other
    // Lab is destroyed at the end of the block.
    const std::string otherAuthority = lab.stateDirectory() + "/other-authority.pem";
    {
        const Lab other; // Its simulator signs with an authority of its own.
        std::filesystem::copy_file(other.caFile(), otherAuthority);
    }
    // Each entry changes one setting and leaves the others at their defaults, so the expected text
    // belongs to that one cause.
    const std::pair<LabSettings, const char*> cases[] = {
        {{.wrongPassword = {"alpha"}}, "login"},
        {{.unreachable = {"alpha"}}, "connect"},
        {{.caFile = ""}, "certificate was refused: SSL certificate problem"},
        {{.caFile = otherAuthority}, "certificate was refused"},
    };
    for (const auto& [settings, text] : cases) {
        lab.configure(settings);
        EXPECT_THAT(cim.enumerateNames("QUARN_Node"),
                    FailsWith(CMPI_RC_ERR_FAILED, AllOf(HasSubstr("127.0.0.11"), HasSubstr(text),
                                                        Not(HasSubstr(lab.password("alpha"))))));
        // The log is held to the same rule as the status: no line may contain the password,
        // whichever case produced it.
        EXPECT_THAT(logged(), Each(Not(HasSubstr(lab.password("alpha")))));
    }
    // With verification turned off, both systems answer again, which shows that the certificate
    // was what stopped the cases before.
    lab.configure({.verifyCertificate = false, .caFile = ""});
    EXPECT_THAT(names("QUARN_Node"), SizeIs(2));
}

TEST_F(Failures, ASystemThatTimedOutIsNotAskedAgainAtOnce)
{
    // The request timeout is short to keep the test quick. The hold-off is far longer than the
    // test can run, so it cannot expire between the two enumerations.
    lab.configure({.systems = Names{"beta"}, .requestTimeout = 0.3, .holdOff = 3600});
    lab.fail({.how = Silent{}});
    EXPECT_THAT(cim.enumerateNames("QUARN_Node"), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("timed out")));

    // The system is healthy again before the second enumeration, so its failure can come only from
    // the remembered timeout. The request list is emptied first, so whatever it holds afterwards
    // was sent by that second call.
    lab.heal();
    lab.clearRequests();
    EXPECT_THAT(cim.enumerateNames("QUARN_Node"), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("not asked")));
    EXPECT_THAT(lab.requests(), IsEmpty());
}

TEST_F(Failures, AReplyOverTheLimitFailsOnlyItsRequest)
{
    // The setting is in MiB: 0.002 * 1048576 is 2097.15, which gives the 2097 bytes named in the
    // message below. The body with its 3000 characters and its tags is well over that.
    lab.configure({.extra = "[limits]\nreply = 0.002\n"});
    // Announced, the length is refused before the body comes; unannounced, the body is cut at the limit.
    for (const bool unannounced : {false, true}) {
        lab.fail({.system = "beta",
                  .request = "snmp-status",
                  .how = Reply{"<location>" + std::string(3000, 'x') + "</location>", unannounced}});
        EXPECT_THAT(
            library("liblocationcore.so").names("beta"),
            FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("snmp-status: the reply is larger than 2097 bytes, the "
                                                    "limit that limits.reply sets")))
            << (unannounced ? "unannounced" : "announced");
        // The limit holds for alpha as well, but its ordinary reply fits, so the large reply of
        // beta does not affect it.
        EXPECT_THAT(texts(must(library("liblocationcore.so").names("alpha")), "PhysicalPosition"), SizeIs(1));
        lab.heal();
    }
}

TEST_F(Failures, ReadsShareAConnectionAndSurviveItsEnd)
{
    lab.configure({.systems = Names{"alpha"}});
    for (int i = 0; i < 3; ++i)
        names("QUARN_Node");
    // Three enumerations have used one connection. With a single system configured, a second
    // connection could only mean that the first was not reused.
    EXPECT_EQ(lab.connections(), 1);
    // Ends the connection that is being kept. The next read must notice this and still succeed,
    // without an error reaching the client.
    lab.hangUp();
    EXPECT_THAT(names("QUARN_Node"), SizeIs(1));
}

TEST_F(Failures, AChangeWhoseReplyIsLostIsNotSentAgain)
{
    // The path is looked up before the fault is set and the requests are cleared, so the list
    // checked below holds nothing but what the removal itself sent.
    const Path controller = find("QUARN_ProtocolController", "Name", "web-hosts").path;
    lab.fail({.request = "igroup-destroy", .how = Close{}});
    lab.clearRequests();
    EXPECT_THAT(cim.remove(controller), FailsWith(CMPI_RC_ERR_FAILED));
    // One igroup-destroy is expected, although its reply never came. The storage system may
    // already have carried the change out, so repeating it is not harmless as it is for a read.
    EXPECT_THAT(lab.requestNames(), ElementsAre("igroup-list-info", "igroup-destroy"));
}

TEST_F(Failures, ABadKeyIsNamed)
{
    // Three kinds of bad key give three codes: a missing key is an invalid parameter, a name whose
    // %zz is no valid escape is a failure, and a well-formed name of an unknown system is not
    // found.
    const Path system = find("QUARN_StorageSystem", "ElementName", "alpha").path;
    EXPECT_THAT(cim.get(system.without("Name")), FailsWith(CMPI_RC_ERR_INVALID_PARAMETER, HasSubstr("Name")));
    EXPECT_THAT(cim.get(system.with("Name", "QUARN:%zz")),
                FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("QUARN:%zz")));
    EXPECT_THAT(cim.get(system.with("Name", "QUARN:gamma")),
                FailsWith(CMPI_RC_ERR_NOT_FOUND, HasSubstr("gamma")));
}

TEST_F(Failures, AMistakeInTheSettingsIsGivenWithFileLineAndKey)
{
    // The provider first runs with good settings, so the cases below also show that a running
    // provider notices a rewritten file.
    names("QUARN_Node");
    const std::string entry = "[[system]]\nhost = 'a'\nuser = 'u'\n";
    const std::pair<std::string, const char*> cases[] = {
        {entry + "password_env = 'V'\nport = 70000\n", ":5: system.port: must be a number"},
        {entry + "password_env = 'V'\ntransport = 'ftp'\n", ":5: system.transport"},
        {entry + "password_env = 'V'\nid = 'a:b'\n", ":5: system.id"},
        {entry + "password_env = 'V'\n" + entry + "password_env = 'V'\n",
         ":5: system.id: \"a\" already names"},
        {entry + "password = 'hunter2'\n", ":4: system.password: is not a setting"},
        {entry + "password = hunter2\n", ":4: "},
        {entry + "password_env = 'QUARN_UNSET'\n", ":4: system.password_env: the variable QUARN_UNSET"},
        {entry + "password_file = 'absent'\n", ":4: system.password_file: cannot read"},
        {"[[system]]\nhost = 'a/b'\n", ":2: system.host"},
        {"[[system]]\nhost = 'a'\n", ":1: system.user: is missing"},
        {"\n[timeouts]\nreqest = 1\n", ":3: timeouts.reqest: is not a setting"},
        {"\n[limits]\nreply = 0\n", ":3: limits.reply: must be a number of MiB from 0.001 to 4096"},
    };
    for (const auto& [toml, text] : cases) {
        // The temporary stream truncates the file, writes it and closes it at the end of the
        // statement, so the enumeration that follows finds it complete.
        std::ofstream(lab.settingsFile()) << toml;
        // The message must contain the path, line and key as one piece. It must not quote the
        // offending value when that is the password, even where the line is not valid TOML.
        EXPECT_THAT(cim.enumerateNames("QUARN_Node"),
                    FailsWith(CMPI_RC_ERR_FAILED,
                              AllOf(HasSubstr(lab.settingsFile() + text), Not(HasSubstr("hunter2")))));
    }
    // A list without systems is valid, unlike the cases above: the enumeration succeeds and is
    // empty.
    lab.configure({.systems = Names{}});
    EXPECT_THAT(names("QUARN_Node"), IsEmpty());
}

/// The file that holds the password of `system`.
std::string passwordFileOf(const Lab& lab, const std::string& system)
{
    // Collects every quoted password_file value in the settings and opens each file in turn until
    // one holds the password that the lab gives for the system. Matching by content avoids having
    // to know which entry belongs to which system.
    std::ifstream in(lab.settingsFile());
    const std::string settings{std::istreambuf_iterator<char>(in), {}};
    const std::string key = "password_file = \"";
    for (size_t at = settings.find(key); at != settings.npos; at = settings.find(key, at)) {
        // Moves past the key, which marks the start of the value and also makes the next search
        // begin behind this match; otherwise the loop would find the same key again.
        at += key.size();
        const std::string candidate = settings.substr(at, settings.find('"', at) - at);
        std::string line;
        // Leading white space is skipped and one line is read. A file that cannot be opened leaves
        // the line empty.
        std::getline(std::ifstream(candidate) >> std::ws, line);
        if (line == lab.password(system))
            return candidate;
    }
    // An empty result means that no file matched, so callers check for it before they write to the
    // path.
    return {};
}

/// Overwrites the start of the file, which keeps its size.
void overwrite(const std::string& file, const std::string& text)
{
    // Opening with ios::in as well keeps the stream from truncating the file, and requires that
    // the file exists. The size stays the same as long as the text is no longer than the content;
    // a shorter text would leave the old tail in place.
    std::ofstream(file, std::ios::binary | std::ios::in) << text;
}

// The first line of a password file, written on any system, is the password; a file without one is a mistake.
TEST_F(Failures, APasswordIsTheFirstLineOfItsFile)
{
    const std::string file = passwordFileOf(lab, "alpha");
    ASSERT_FALSE(file.empty());
    // The first text ends its line with CR LF and has a second line to be ignored; the second text
    // has no line end at all. Both must give the same password.
    for (const std::string& text : {lab.password("alpha") + "\r\nnot this\n", lab.password("alpha")}) {
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_THAT(names("QUARN_Node"), Not(IsEmpty())) << text;
    }
    // Leaves the file empty. It then has no first line, which must be reported as an unreadable
    // password rather than tried as an empty one.
    std::ofstream(file, std::ios::binary | std::ios::trunc).flush();
    EXPECT_THAT(cim.enumerateNames("QUARN_Node"),
                FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("cannot read a password")));
}

// A password is kept while its file stays as it was, and a change to the file takes effect at the next use,
// however soon or late that comes.
TEST_F(Failures, AChangedPasswordTakesEffectAtOnce)
{
    const std::string file = passwordFileOf(lab, "alpha");
    ASSERT_FALSE(file.empty());
    const std::string right = lab.password("alpha");
    std::string wrong = right;
    // Changes just the first character and keeps the length, so the size of the file cannot give
    // the change away: "secret" would become "xecret", and "xyz" would become "yyz".
    wrong.front() = wrong.front() == 'x' ? 'y' : 'x';
    const auto waitUntilSettled = [&] {
        // The last change must be older than any file system's tick, or the file is read at every use.
        for (int i = 0; i < 100; ++i) {
            struct stat status {};
            ASSERT_EQ(stat(file.c_str(), &status), 0);
            // Compares whole seconds. A change made during second 10 counts as settled from second
            // 12 on, so more than one full second lies between them. With 100 rounds of 50 ms, the
            // wait gives up after about five seconds.
            if (status.st_ctim.tv_sec + 1 < std::time(nullptr))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        FAIL() << file << " did not settle";
    };
    // Read while it is fresh, then kept.
    overwrite(file, right);
    EXPECT_THAT(names("QUARN_Node"), Not(IsEmpty()));
    waitUntilSettled();
    // The first enumeration after settling may read the file once more; the second can then use
    // the kept password.
    EXPECT_THAT(names("QUARN_Node"), Not(IsEmpty()));
    EXPECT_THAT(names("QUARN_Node"), Not(IsEmpty()));
    // Changed in place, to the same size, and read only once the change has settled too.
    overwrite(file, wrong);
    // The wrong password has settled as well, so the file no longer looks fresh. The provider can
    // notice the change only by comparing the file with what it saw when it last read it.
    waitUntilSettled();
    EXPECT_THAT(cim.enumerateNames("QUARN_Node"), FailsWith(CMPI_RC_ERR_FAILED, HasSubstr("login")));
    overwrite(file, right);
    // No wait this time: the corrected password has to work at the very next use, while the change
    // is still fresh.
    EXPECT_THAT(names("QUARN_Node"), Not(IsEmpty()));
}

TEST_F(Failures, TheLoaderSaysWhatItCannotBind)
{
    // The three cases fail at different points: a library that is not there, a path where a bare
    // library name is expected, and a library that exists but lacks the requested entry point.
    for (const auto& [library, text] : {std::pair("libabsentcore.so", "Cannot load libabsentcore.so"),
                                        std::pair("../lib/libnodecore.so", "is not the name of"),
                                        std::pair("libnodecore.so", "does not offer invokeMethodImpl")}) {
        // Starts from 1, which the next test also uses for a storage status without a failure, so
        // the error text found below must come from the loader.
        QUARNStatus status{1, nullptr};
        EXPECT_EQ(VRKLoadMethodImpl(library, &status).mHandle, nullptr);
        EXPECT_THAT(status.mErrString, HasSubstr(text));
        clearQUARNStatus(&status);
    }
}

TEST_F(Failures, OnlyAFailureOfTheStorageLayerIsRaised)
{
    // A library hands over its storage status whether or not a step failed; one that holds no failure must
    // not hide what the request's status already says.
    const auto raise = [&](CMPIrc before, const char* failure) -> Status {
        return cim.withResult(broker::Delivery::Nothing, [&](const broker::Call& call, const CMPIResult*) {
            // Sets up what the request already knows: with a code other than OK the status carries
            // the text "earlier", and with OK it has no message.
            CMPIStatus status{before, before ? call.broker->eft->newString(call.broker, "earlier", nullptr)
                                             : nullptr};
            QUARNStatus storage{1, nullptr};
            if (failure)
                setQUARNStatus(&storage, 0, failure);
            // The storage status is cleared right after it has been raised, so the message in the
            // returned status must not depend on it.
            raiseCMPIErrorQUARN(call.broker, &status, &storage);
            clearQUARNStatus(&storage);
            return status;
        });
    };
    // Without a storage failure, both an OK and an earlier "not found" come back unchanged. With
    // one, OK turns into a general failure that carries the storage text.
    EXPECT_THAT(raise(CMPI_RC_OK, nullptr), IsOk());
    EXPECT_THAT(raise(CMPI_RC_ERR_NOT_FOUND, nullptr), FailsWith(CMPI_RC_ERR_NOT_FOUND, "earlier"));
    EXPECT_THAT(raise(CMPI_RC_OK, "No such LUN"), FailsWith(CMPI_RC_ERR_FAILED, "No such LUN"));
}

TEST_F(Failures, AnyNameSurvivesTheWireAndTheKeys)
{
    // The samples contain characters that mean something in keys, XML, object paths, format
    // strings or queries, as well as text outside ASCII, a lone space and a line break.
    for (const char* name :
         {"a:b%3a", "\"quoted\" \\", "<x>&amp;]]>", "%s%n", "Grüße 日本", " ", "a\r\nb", "'; DROP--"}) {
        lab.insert("beta", "igroups", {{"initiator-group-name", name}, {"initiator-group-type", "fcp"}});
        // Gives the model of beta the same text, so that fetching its product below sends the name
        // through the keys of a second class.
        lab.update("beta", "system-info", Json::object(), {{"system-model", name}});

        const Path controller = find("QUARN_ProtocolController", "Name", name).path;
        // A double quote would end a quoted key early, so the DeviceID must not contain one even
        // when the name does.
        EXPECT_THAT(text(controller, "DeviceID"), Not(HasSubstr("\"")));
        EXPECT_EQ(text(get(controller), "Name"), name);
        EXPECT_THAT(cim.get(find("QUARN_Product", "ElementName", "beta").path), IsOk()) << name;
        // Removal has to turn the key back into the exact name for the storage system. It also
        // clears the group away before the next name is tried.
        EXPECT_THAT(cim.remove(controller), IsOk()) << name;
    }
}

TEST_F(Failures, TextThatIsNotUtf8SpoilsOnlyItself)
{
    // Byte FC becomes one replacement character. The bytes C0, AF and 01 become three, and the
    // references to 1 and D800, which are not valid XML characters, become two. The reference to
    // 65 is a plain A, and C3 A9 is a valid é that passes through.
    lab.fail({.request = "snmp-status",
              .how = Reply{"<location>Z\xFCrich \xC0\xAF\x01 &#1;&#xD800;&#65; \xC3\xA9</location>"}});
    EXPECT_THAT(texts(must(library("liblocationcore.so").names("beta")), "PhysicalPosition"),
                ElementsAre("Z\uFFFDrich \uFFFD\uFFFD\uFFFD \uFFFD\uFFFDA \u00E9"));

    // In a listing, the one record keeps its place and the others are whole.
    const auto group = [](const std::string& name) {
        return "<initiator-group-info><initiator-group-name>" + name +
               "</initiator-group-name><initiator-group-type>fcp</initiator-group-type>"
               "<initiator-group-os-type>linux</initiator-group-os-type><alua-enabled>false</alua-enabled>"
               "<alias>Web \xFF</alias><initiators/><lun-maps/></initiator-group-info>";
    };
    lab.fail({.system = "beta",
              .request = "igroup-list-info",
              .how = Reply{"<initiator-groups>" + group("bad\xFF\xFEname") + group("good") +
                           "</initiator-groups>"}});
    const auto controllers = cim.enumerate("QUARN_ProtocolController");
    EXPECT_THAT(controllers, IsOk());
    // The made-up reply takes the place of beta's listing, so the four ordinary names come from
    // alpha. The two bad bytes in the name give two replacement characters, and the group after it
    // is intact.
    EXPECT_THAT(texts(controllers.value, "Name"),
                UnorderedElementsAre("db-hosts", "backup-hosts", "standby-hosts", "web-hosts",
                                     "bad\uFFFD\uFFFDname", "good"));
    // Both made-up groups have an alias that ends in a bad byte, so the repaired alias appears
    // twice, once beside a name that was valid.
    EXPECT_THAT(texts(controllers.value, "ElementName"), Contains("Web \uFFFD").Times(2));
}

} // namespace
} // namespace quarn::test
