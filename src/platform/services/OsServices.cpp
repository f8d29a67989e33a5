#include "platform/services/OsServices.h"

namespace tuvelo {

namespace {

std::string NonEmptyString(const JsonReader& reader) {
    std::string text = reader.String();
    if (text.empty() && reader.IsValid()) {
        reader.Fail("expected a non-empty string");
    }
    return text;
}

}  // namespace

StorePage StorePage::Read(const JsonReader& reader) {
    StorePage page;
    page.detailsPrefix = NonEmptyString(reader.Member("detailsPrefix"));
    page.ownPackage = NonEmptyString(reader.Member("ownPackage"));
    page.storePackage = NonEmptyString(reader.Member("storePackage"));
    return page;
}

ConnectivityCheck ConnectivityCheck::Read(const JsonReader& reader) {
    ConnectivityCheck check;
    JsonReader address = reader.Member("address");
    check.address = address.String();
    if (address.IsValid() && !check.address.starts_with("http://") &&
        !check.address.starts_with("https://")) {
        address.Fail("expected an http:// or https:// address");
    }
    check.marker = NonEmptyString(reader.Member("marker"));
    return check;
}

bool CheckInternetConnection(OsServices& os, const ConnectivityCheck& check) {
    std::string html = os.GetHtmlFromUri(check.address);
    return !html.empty() && html.find(check.marker) != std::string::npos;
}

}  // namespace tuvelo
