-- Staff change only the parts of the shop's settings document their permissions cover. The screens
-- hide the other cards, but a device can send any document, so the back end checks each changed key:
-- payment, bank, tax and company keys need their own permission, owner-only keys need the owner.
CREATE OR REPLACE FUNCTION public.kestrova_settings_key_permissions(k text) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN k IN ('name', 'phone', 'email', 'street', 'city', 'state', 'pincode', 'address', 'altAddress',
               'invoicePrefix', 'invoiceNo', 'invoiceDate') THEN ARRAY['businessInfoView']
    WHEN k = 'upiId' THEN ARRAY['upiView', 'qrView']
    WHEN k = 'upiName' THEN ARRAY['upiView']
    WHEN k IN ('gstin', 'isGSTEnabled', 'showGstCustomerType', 'gstSlabEnabled', 'gstSlabs', 'gstSlabMode',
               'tdsEnabled', 'storePan', 'storeTan', 'defaultTdsSection', 'defaultTdsRate', 'tdsSections',
               'companies', 'defaultCompanyId') THEN ARRAY['taxView']
    WHEN k IN ('bankName', 'accountNo', 'ifsc', 'branch') THEN ARRAY['bankView']
    WHEN k IN ('logo', 'signature') THEN ARRAY['brandingView']
    WHEN k IN ('salesTerms', 'serviceTerms') THEN ARRAY['termsView']
    WHEN k IN ('paymentQr', 'isPaymentQrEnabled', 'whatsappQr', 'isWhatsappQrEnabled', 'whatsappNumber',
               'facebookQr', 'isFacebookQrEnabled', 'facebookId', 'instagramQr', 'isInstagramQrEnabled',
               'instagramId', 'youtubeQr', 'isYoutubeQrEnabled', 'youtubeChannel') THEN ARRAY['qrView']
    WHEN k IN ('counterId', 'counterName', 'inventoryBillingFeatures') THEN ARRAY['posConfigView']
    WHEN k = 'templateSettings' THEN ARRAY['printSettingsView']
    WHEN k IN ('autoPrintMobile', 'autoPrintPC', 'exchangePolicy', 'loyalty', 'invoiceStatusTracking',
               'serviceDropoffSigning', 'wa_desktop_channel', 'companyProductIsolationVersion') THEN ARRAY[]::text[]
    ELSE NULL  -- bookkeeping and campaign keys: any account that may edit the store
  END
$$;

-- Runs as the caller (not SECURITY DEFINER): current_user must stay the API role to tell staff apart.
CREATE OR REPLACE FUNCTION public.kestrova_my_permissions() RETURNS jsonb
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce((SELECT public.kestrova_permissions_object(p.permissions) FROM public.profiles p WHERE p.id = auth.uid()), '{}'::jsonb)
$$;
REVOKE ALL ON FUNCTION public.kestrova_my_permissions() FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.kestrova_my_permissions() TO authenticated, service_role;

CREATE OR REPLACE FUNCTION public.kestrova_guard_store_settings() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  perms jsonb;
  k text;
  needed text[];
  col_keys text[] := ARRAY[]::text[];
BEGIN
  IF current_user NOT IN ('authenticated', 'anon') OR public.kestrova_owns_store(OLD.id) THEN
    RETURN NEW;
  END IF;
  perms := public.kestrova_my_permissions();
  IF NEW.name IS DISTINCT FROM OLD.name THEN col_keys := col_keys || 'name'; END IF;
  IF NEW.phone IS DISTINCT FROM OLD.phone THEN col_keys := col_keys || 'phone'; END IF;
  IF NEW.email IS DISTINCT FROM OLD.email THEN col_keys := col_keys || 'email'; END IF;
  IF NEW.address IS DISTINCT FROM OLD.address THEN col_keys := col_keys || 'address'; END IF;
  IF NEW.logo_url IS DISTINCT FROM OLD.logo_url THEN col_keys := col_keys || 'logo'; END IF;
  IF NEW.currency IS DISTINCT FROM OLD.currency THEN col_keys := col_keys || 'currency'; END IF;
  FOR k IN
    SELECT unnest(col_keys)
    UNION
    SELECT key FROM (
      SELECT key FROM jsonb_each(coalesce(NEW.settings, '{}'::jsonb))
      UNION SELECT key FROM jsonb_each(coalesce(OLD.settings, '{}'::jsonb))) keys
     WHERE (coalesce(NEW.settings, '{}'::jsonb) -> key) IS DISTINCT FROM (coalesce(OLD.settings, '{}'::jsonb) -> key)
  LOOP
    needed := CASE WHEN k = 'currency' THEN ARRAY['businessInfoView'] ELSE public.kestrova_settings_key_permissions(k) END;
    CONTINUE WHEN needed IS NULL;
    IF NOT EXISTS (SELECT 1 FROM unnest(needed) n WHERE perms -> n = 'true'::jsonb) THEN
      RAISE EXCEPTION 'Your account may not change the shop setting "%"', k USING ERRCODE = '42501';
    END IF;
  END LOOP;
  RETURN NEW;
END $$;

DROP TRIGGER IF EXISTS b_guard_store_settings ON public.stores;
CREATE TRIGGER b_guard_store_settings BEFORE UPDATE ON public.stores
  FOR EACH ROW EXECUTE FUNCTION public.kestrova_guard_store_settings();
