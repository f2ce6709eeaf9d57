-- Print templates of each store company, one revisioned document each, the same on every device.
--   company_print_templates          the current copy per store company
--   company_print_template_versions  its revision alone: what realtime subscribers hear about
--   company_print_template_changes   one row per accepted revision with the ops that made it
-- The templates carry the printers' LAN addresses, so only members of the store read them, and only
-- save_company_print_templates_first_save writes them (a compare-and-set on the revision).

CREATE TABLE IF NOT EXISTS public.company_print_templates (
  store_id     uuid        NOT NULL REFERENCES public.stores (id) ON DELETE CASCADE,
  company_id   text        NOT NULL CHECK (company_id <> ''),
  rev          bigint      NOT NULL CHECK (rev > 0),
  templates    jsonb       NOT NULL CHECK (jsonb_typeof(templates) = 'object'),
  saved_at     bigint,
  contender_id text,
  updated_by   uuid,
  id           uuid        NOT NULL DEFAULT gen_random_uuid(),
  created_at   timestamptz NOT NULL DEFAULT now(),
  updated_at   timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (store_id, company_id)
);

CREATE TABLE IF NOT EXISTS public.company_print_template_versions (
  store_id   uuid        NOT NULL REFERENCES public.stores (id) ON DELETE CASCADE,
  company_id text        NOT NULL CHECK (company_id <> ''),
  rev        bigint      NOT NULL,
  id         uuid        NOT NULL DEFAULT gen_random_uuid(),
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (store_id, company_id)
);

CREATE TABLE IF NOT EXISTS public.company_print_template_changes (
  store_id   uuid        NOT NULL REFERENCES public.stores (id) ON DELETE CASCADE,
  company_id text        NOT NULL CHECK (company_id <> ''),
  rev        bigint      NOT NULL,
  ops        jsonb       NOT NULL CHECK (jsonb_typeof(ops) = 'array'),
  request_id text        NOT NULL,
  id         uuid        NOT NULL DEFAULT gen_random_uuid(),
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (store_id, company_id, rev)
);

-- Every store table carries id, created_at and updated_at: the shop's row triggers stamp them.

-- The answer each save request got, so a retried request is answered the same and never applied twice.
-- Kept out of the API's schema: nobody reads it but the save procedure.
CREATE SCHEMA IF NOT EXISTS kestrova_print;
REVOKE ALL ON SCHEMA kestrova_print FROM PUBLIC;
CREATE TABLE IF NOT EXISTS kestrova_print.save_requests (
  store_id   uuid        NOT NULL,
  company_id text        NOT NULL,
  request_id text        NOT NULL,
  answer     jsonb       NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (store_id, company_id, request_id)
);

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['company_print_templates', 'company_print_template_versions', 'company_print_template_changes'] LOOP
    EXECUTE format('ALTER TABLE public.%I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('REVOKE ALL ON public.%I FROM PUBLIC, anon, authenticated', t);
    EXECUTE format('GRANT SELECT ON public.%I TO authenticated', t);
    EXECUTE format('GRANT ALL ON public.%I TO service_role', t);
    EXECUTE format('DROP POLICY IF EXISTS store_members_read ON public.%I', t);
    EXECUTE format('CREATE POLICY store_members_read ON public.%I FOR SELECT TO authenticated
                      USING (public.kestrova_is_store_member(store_id))', t);
  END LOOP;
END $$;

-- A change op: {"p": [key, ...], "v": value} sets, {"p": [...], "d": 1} deletes.
CREATE OR REPLACE FUNCTION kestrova_print.valid_ops(p_ops jsonb) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT jsonb_typeof(p_ops) = 'array' AND NOT EXISTS (
    SELECT 1 FROM jsonb_array_elements(p_ops) op
     WHERE jsonb_typeof(op) <> 'object'
        OR jsonb_typeof(op -> 'p') IS DISTINCT FROM 'array'
        OR jsonb_array_length(op -> 'p') = 0
        OR EXISTS (SELECT 1 FROM jsonb_array_elements(op -> 'p') k WHERE jsonb_typeof(k) <> 'string')
        OR NOT ((op ? 'v' AND NOT op ? 'd') OR (op -> 'd' IS NOT DISTINCT FROM '1'::jsonb AND NOT op ? 'v')))
$$;

CREATE OR REPLACE FUNCTION kestrova_print.apply_ops(p_base jsonb, p_ops jsonb) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  doc  jsonb := coalesce(p_base, '{}'::jsonb);
  op   jsonb;
  path text[];
  i    int;
BEGIN
  FOR op IN SELECT value FROM jsonb_array_elements(p_ops) LOOP
    SELECT array_agg(k ORDER BY n) INTO path FROM jsonb_array_elements_text(op -> 'p') WITH ORDINALITY AS e (k, n);
    IF op ? 'd' THEN
      -- Deletes only when the walk to the parent stays inside objects.
      IF array_length(path, 1) = 1 OR jsonb_typeof(doc #> path[1:array_length(path, 1) - 1]) = 'object' THEN
        IF NOT EXISTS (SELECT 1 FROM generate_series(1, array_length(path, 1) - 1) j
                        WHERE jsonb_typeof(doc #> path[1:j]) IS DISTINCT FROM 'object') THEN
          doc := doc #- path;
        END IF;
      END IF;
    ELSE
      FOR i IN 1 .. array_length(path, 1) - 1 LOOP
        IF jsonb_typeof(doc #> path[1:i]) IS DISTINCT FROM 'object' THEN
          doc := jsonb_set(doc, path[1:i], '{}'::jsonb, true);
        END IF;
      END LOOP;
      doc := jsonb_set(doc, path, op -> 'v', true);
    END IF;
  END LOOP;
  RETURN doc;
END $$;

-- The top-level ops that turn one copy into another, logged for full saves so every revision replays.
CREATE OR REPLACE FUNCTION kestrova_print.top_level_ops(p_from jsonb, p_to jsonb) RETURNS jsonb
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(jsonb_agg(op ORDER BY ord, key), '[]'::jsonb) FROM (
    SELECT 0 AS ord, f.key, jsonb_build_object('p', jsonb_build_array(f.key), 'd', 1) AS op
      FROM jsonb_each(coalesce(p_from, '{}'::jsonb)) f WHERE NOT p_to ? f.key
    UNION ALL
    SELECT 1, t.key, jsonb_build_object('p', jsonb_build_array(t.key), 'v', t.value)
      FROM jsonb_each(p_to) t WHERE (coalesce(p_from, '{}'::jsonb) -> t.key) IS DISTINCT FROM t.value
  ) ops
$$;

DROP FUNCTION IF EXISTS public.save_company_print_templates_first_save(uuid, text, bigint, jsonb, text, bigint, text);
CREATE FUNCTION public.save_company_print_templates_first_save(
  p_store_id uuid, p_company_id text, p_expected_rev bigint, p_templates jsonb,
  p_request_id text, p_saved_at bigint DEFAULT NULL, p_contender_id text DEFAULT NULL) RETURNS jsonb
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  cur      public.company_print_templates%ROWTYPE;
  cur_rev  bigint;
  is_delta boolean;
  ops      jsonb;
  next_doc jsonb;
  answer   jsonb;
BEGIN
  IF auth.uid() IS NULL OR NOT public.kestrova_is_store_member(p_store_id) THEN
    RAISE EXCEPTION 'Only members of this store can save its print templates' USING ERRCODE = '42501';
  END IF;
  IF p_company_id IS NULL OR btrim(p_company_id) = '' THEN
    RAISE EXCEPTION 'A company key is required to save print templates' USING ERRCODE = '22023';
  END IF;
  IF p_request_id IS NULL OR btrim(p_request_id) = '' OR length(p_request_id) > 100 THEN
    RAISE EXCEPTION 'A request id is required to save print templates' USING ERRCODE = '22023';
  END IF;
  IF p_templates IS NULL OR jsonb_typeof(p_templates) <> 'object' THEN
    RAISE EXCEPTION 'Print templates must be a JSON object' USING ERRCODE = '22023';
  END IF;
  IF octet_length(p_templates::text) > 1048576 THEN
    RAISE EXCEPTION 'Print templates are larger than 1 MB' USING ERRCODE = '22023';
  END IF;
  is_delta := coalesce(p_templates -> '__delta' = '1'::jsonb, false);
  IF is_delta AND NOT kestrova_print.valid_ops(p_templates -> 'ops') THEN
    RAISE EXCEPTION 'Print template changes are malformed: each needs a key path "p" and a value "v" or "d": 1'
      USING ERRCODE = '22023';
  END IF;

  -- One save per store company at a time; the lock also orders a retry behind its first attempt.
  PERFORM pg_advisory_xact_lock(hashtextextended('company_print_templates:' || p_store_id || ':' || p_company_id, 0));

  SELECT a.answer INTO answer FROM kestrova_print.save_requests a
   WHERE a.store_id = p_store_id AND a.company_id = p_company_id AND a.request_id = p_request_id;
  IF FOUND THEN
    RETURN answer;
  END IF;

  SELECT * INTO cur FROM public.company_print_templates t WHERE t.store_id = p_store_id AND t.company_id = p_company_id FOR UPDATE;
  cur_rev := coalesce(cur.rev, 0);

  IF is_delta AND (cur.rev IS NULL OR p_expected_rev IS DISTINCT FROM cur_rev) THEN
    -- Not remembered: the full send that follows carries the same request id.
    RETURN jsonb_build_object('accepted', false, 'rev', cur_rev, 'templates', jsonb_build_object('__needFull', true));
  END IF;

  IF p_expected_rev IS DISTINCT FROM cur_rev THEN
    answer := jsonb_build_object('accepted', false, 'rev', cur_rev, 'templates', coalesce(cur.templates, '{}'::jsonb));
  ELSE
    IF is_delta THEN
      ops := p_templates -> 'ops';
      next_doc := kestrova_print.apply_ops(cur.templates, ops);
    ELSE
      next_doc := p_templates;
      ops := kestrova_print.top_level_ops(cur.templates, next_doc);
    END IF;
    IF octet_length(next_doc::text) > 1048576 THEN
      RAISE EXCEPTION 'Print templates are larger than 1 MB' USING ERRCODE = '22023';
    END IF;
    INSERT INTO public.company_print_templates AS t (store_id, company_id, rev, templates, saved_at, contender_id, updated_by, updated_at)
    VALUES (p_store_id, p_company_id, cur_rev + 1, next_doc, p_saved_at, coalesce(p_contender_id, p_request_id), auth.uid(), now())
    ON CONFLICT (store_id, company_id) DO UPDATE
       SET rev = EXCLUDED.rev, templates = EXCLUDED.templates, saved_at = EXCLUDED.saved_at,
           contender_id = EXCLUDED.contender_id, updated_by = EXCLUDED.updated_by, updated_at = EXCLUDED.updated_at;
    INSERT INTO public.company_print_template_changes (store_id, company_id, rev, ops, request_id)
    VALUES (p_store_id, p_company_id, cur_rev + 1, ops, p_request_id);
    INSERT INTO public.company_print_template_versions AS v (store_id, company_id, rev, updated_at)
    VALUES (p_store_id, p_company_id, cur_rev + 1, now())
    ON CONFLICT (store_id, company_id) DO UPDATE SET rev = EXCLUDED.rev, updated_at = EXCLUDED.updated_at;
    answer := jsonb_build_object('accepted', true, 'rev', cur_rev + 1, 'templates', next_doc);
  END IF;

  INSERT INTO kestrova_print.save_requests (store_id, company_id, request_id, answer)
  VALUES (p_store_id, p_company_id, p_request_id, answer);
  DELETE FROM kestrova_print.save_requests r WHERE r.created_at < now() - interval '30 days';
  RETURN answer;
END $$;
REVOKE ALL ON FUNCTION public.save_company_print_templates_first_save(uuid, text, bigint, jsonb, text, bigint, text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.save_company_print_templates_first_save(uuid, text, bigint, jsonb, text, bigint, text)
  TO authenticated, service_role;

-- Private channels: the store's sync channel, and the one that tells its devices of template revisions.
CREATE OR REPLACE FUNCTION public.kestrova_can_join_channel(topic text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  t text := regexp_replace(coalesce(topic, ''), '^realtime:', '');
  store text;
BEGIN
  IF t ~ '^store-sync:' THEN
    store := substr(t, length('store-sync:') + 1);
  ELSIF t ~ '^company-print-templates:' THEN
    store := substr(t, length('company-print-templates:') + 1);
  ELSE
    RETURN false;
  END IF;
  IF store !~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
    RETURN false;
  END IF;
  RETURN public.kestrova_is_store_member(store::uuid);
END $$;
