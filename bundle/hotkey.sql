-- The hot keys of the code search: what the user types, the title shown and the
-- action run when the row is chosen (one of the fixed hot-key actions).
CREATE TABLE hotkey_table (hotkey_code TEXT NOT NULL, hotkey_name TEXT, hotkey_target TEXT);
CREATE INDEX hotkey_code_index ON hotkey_table (hotkey_code);
INSERT INTO hotkey_table VALUES
  ('01', '首页', 'home'),
  ('02', '帮助', 'help'),
  ('03', '上证指数', 'SHIndexQuote'),
  ('04', '深证成指', 'SZIndexQuote'),
  ('60', '沪深A股', 'AXAStocks'),
  ('61', '上证A股', 'SHAStocks'),
  ('62', '上证B股', 'SHBStocks'),
  ('63', '深证A股', 'SZAStocks'),
  ('64', '深证B股', 'SZBStocks'),
  ('65', '上证债券', 'SHZQStocks'),
  ('66', '深证债券', 'SZZQStocks'),
  ('67', '创业板', 'QYBStocks'),
  ('68', '上证指数列表', 'ZZIndexList'),
  ('69', '深证指数列表', 'SZIndexList'),
  ('600', '沪深A股', 'AXAStocks'),
  ('6060', '上证A股', 'SHAStocks');
