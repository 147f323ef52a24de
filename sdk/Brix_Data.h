#pragma once
// The SDK's configuration asset, loaded from the resources by the name "Brix_Data": per ad
// format the ordered ad units, network keys, banner and MREC placement, remote-configuration
// values and the developer switches. One shared object for the whole run; changes made to it
// (added empty lists, fetched remote values) are seen by every holder and never saved.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "sdk/AdEnums.h"
#include "sdk/AdUnitData.h"
#include "sdk/SerializableMap.h"

namespace Brix {

using DictionAdUnit = SerializableMap<AD_TYPE, ListAdUnitData>;
using DictFirebaseRemote = SerializableMap<std::string, std::string>;
using DictRemoteData = SerializableMap<std::string, std::string>;

class Brix_Data {
 public:
  static constexpr const char* kResourceName = "Brix_Data";

  Brix_Data();

  // The shared asset (loaded on first use).
  static std::shared_ptr<Brix_Data> Load();

  // Unit ids of the format in list order; with a network, only that network's.
  std::vector<std::string> getAdUnitIds(AD_TYPE type);
  std::vector<std::string> getAdUnitIds(AD_TYPE type, AD_NETWORK network);
  // The network of the unit at position ID (an ID outside the list throws
  // ArgumentOutOfRangeException); Base for a format the asset has no entry for.
  AD_NETWORK getAdNetOfID(AD_TYPE type, int ID) const;
  // The network of the first unit whose id equals the text; Base when none does.
  AD_NETWORK getAdNetOfID(AD_TYPE type, const std::string& ID) const;

  std::string LinkGoogleSheet;
  std::string NameGoogleSheet;
  std::string AppFlyer_DevKey;
  std::string Facebook_AppID;
  std::string Facebook_ClientToken;
  bool IsMediationDebugger = false;
  AD_NETWORK MEDIATION_NETWORK = AD_NETWORK::Base;
  std::string AppLovin_SDK_Key;
  std::string IS_App_Key;
  std::string Google_Android_AppID;
  std::string Google_IOS_AppID;
  DictionAdUnit adUnits;
  Brix::BannerPosition BannerPosition = Brix::BannerPosition::CenterLeft;
  Brix::BannerPosition MrecsPosition = Brix::BannerPosition::CenterLeft;
  bool BannerDefaultShow = false;
  bool MrecsDefaultShow = false;
  DictFirebaseRemote RemoteDataDefault;
  DictRemoteData FirebaseRemoteDatas;
  bool CHEAT_BUILD = false;
  std::string Report;

  ENGINE_JSON_RECORD(Brix_Data, LinkGoogleSheet, NameGoogleSheet, AppFlyer_DevKey, Facebook_AppID,
                     Facebook_ClientToken, IsMediationDebugger, MEDIATION_NETWORK, AppLovin_SDK_Key,
                     IS_App_Key, Google_Android_AppID, Google_IOS_AppID, adUnits, BannerPosition,
                     MrecsPosition, BannerDefaultShow, MrecsDefaultShow, RemoteDataDefault,
                     FirebaseRemoteDatas, CHEAT_BUILD, Report)

 private:
  const ListAdUnitData* UnitsOf(AD_TYPE type) const;
};

}  // namespace Brix
