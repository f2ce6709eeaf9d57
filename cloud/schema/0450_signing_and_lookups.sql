-- Data behind the server's own functions: customer signing links, the GSTIN registry stand-in and the
-- PIN-code offices. They live outside the public schema so neither REST nor change events reach them;
-- only the server, as service_role, reads and writes them.

CREATE SCHEMA IF NOT EXISTS kestrova_fn;
REVOKE ALL ON SCHEMA kestrova_fn FROM PUBLIC, anon, authenticated;
GRANT USAGE ON SCHEMA kestrova_fn TO service_role;

CREATE TABLE IF NOT EXISTS kestrova_fn.sign_links (
  share_id            uuid PRIMARY KEY,
  store_id            uuid NOT NULL,
  company_id          text NOT NULL DEFAULT 'default',
  created_by          uuid,
  channel             text NOT NULL DEFAULT 'whatsapp',
  customer_name       text NOT NULL DEFAULT '',
  customer_phone      text NOT NULL DEFAULT '',
  amount              numeric(14, 2),
  acknowledgment_text text NOT NULL DEFAULT '',
  condition_label     text NOT NULL DEFAULT '',
  condition_text      text NOT NULL DEFAULT '',
  checklist_items     jsonb NOT NULL DEFAULT '[]'::jsonb,
  status              text NOT NULL DEFAULT 'pending' CHECK (status IN ('pending', 'signed', 'cancelled')),
  signature           bytea,
  signature_type      text,
  invoice_id          text,
  created_at          timestamptz NOT NULL DEFAULT now(),
  expires_at          timestamptz NOT NULL DEFAULT now() + interval '2 days',
  signed_at           timestamptz
);
CREATE INDEX IF NOT EXISTS sign_links_store ON kestrova_fn.sign_links (store_id, created_at);

-- Taxpayer records in the registry's answer form ({lgnm, tradeNam, sts, stj, pradr, ...}).
CREATE TABLE IF NOT EXISTS kestrova_fn.gstin_registry (
  gstin      text PRIMARY KEY CHECK (gstin ~ '^[0-9]{2}[A-Z]{5}[0-9]{4}[A-Z][1-9A-Z]Z[0-9A-Z]$'),
  taxpayer   jsonb NOT NULL,
  updated_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE IF NOT EXISTS kestrova_fn.pincode_offices (
  pin         text NOT NULL CHECK (pin ~ '^[1-9][0-9]{5}$'),
  name        text NOT NULL,
  branch_type text NOT NULL DEFAULT 'Sub Post Office',
  block       text NOT NULL DEFAULT '',
  district    text NOT NULL DEFAULT '',
  state       text NOT NULL DEFAULT '',
  PRIMARY KEY (pin, name)
);

GRANT ALL ON ALL TABLES IN SCHEMA kestrova_fn TO service_role;

INSERT INTO kestrova_fn.pincode_offices (pin, name, branch_type, block, district, state) VALUES
  ('110001', 'New Delhi G.P.O.', 'Head Post Office', 'New Delhi', 'Central Delhi', 'Delhi'),
  ('110001', 'Connaught Place', 'Sub Post Office', 'New Delhi', 'Central Delhi', 'Delhi'),
  ('400001', 'Mumbai G.P.O.', 'Head Post Office', 'Mumbai', 'Mumbai', 'Maharashtra'),
  ('400001', 'Fort', 'Sub Post Office', 'Mumbai', 'Mumbai', 'Maharashtra'),
  ('411001', 'Pune H.O', 'Head Post Office', 'Pune City', 'Pune', 'Maharashtra'),
  ('560001', 'Bangalore G.P.O.', 'Head Post Office', 'Bangalore North', 'Bangalore', 'Karnataka'),
  ('560001', 'Vidhana Soudha', 'Sub Post Office', 'Bangalore North', 'Bangalore', 'Karnataka'),
  ('560004', 'Basavanagudi H.O', 'Head Post Office', 'Bangalore South', 'Bangalore', 'Karnataka'),
  ('560004', 'Gavipuram Extension', 'Sub Post Office', 'Bangalore South', 'Bangalore', 'Karnataka'),
  ('560011', 'Jayanagar H.O', 'Head Post Office', 'Bangalore South', 'Bangalore', 'Karnataka'),
  ('570001', 'Mysore H.O', 'Head Post Office', 'Mysore', 'Mysore', 'Karnataka'),
  ('575001', 'Mangalore H.O', 'Head Post Office', 'Mangalore', 'Dakshina Kannada', 'Karnataka'),
  ('580020', 'Hubli H.O', 'Head Post Office', 'Hubli', 'Dharwad', 'Karnataka'),
  ('600001', 'Chennai G.P.O.', 'Head Post Office', 'Chennai', 'Chennai', 'Tamil Nadu'),
  ('700001', 'Kolkata G.P.O.', 'Head Post Office', 'Kolkata', 'Kolkata', 'West Bengal'),
  ('500001', 'Hyderabad G.P.O.', 'Head Post Office', 'Hyderabad', 'Hyderabad', 'Telangana'),
  ('380001', 'Ahmedabad G.P.O.', 'Head Post Office', 'Ahmedabad City', 'Ahmedabad', 'Gujarat'),
  ('302001', 'Jaipur G.P.O.', 'Head Post Office', 'Jaipur', 'Jaipur', 'Rajasthan'),
  ('226001', 'Lucknow G.P.O.', 'Head Post Office', 'Lucknow', 'Lucknow', 'Uttar Pradesh'),
  ('682001', 'Ernakulam H.O', 'Head Post Office', 'Kochi', 'Ernakulam', 'Kerala'),
  ('800001', 'Patna G.P.O.', 'Head Post Office', 'Patna', 'Patna', 'Bihar'),
  ('751001', 'Bhubaneswar G.P.O.', 'Head Post Office', 'Bhubaneswar', 'Khordha', 'Odisha'),
  ('160017', 'Chandigarh G.P.O.', 'Head Post Office', 'Chandigarh', 'Chandigarh', 'Chandigarh'),
  ('403001', 'Panaji H.O', 'Head Post Office', 'Tiswadi', 'North Goa', 'Goa')
ON CONFLICT (pin, name) DO NOTHING;
